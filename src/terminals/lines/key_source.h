#pragma once

#include "terminals/shared/key_decoder.h"

namespace arenatown {

// Where the bytes of a line-mode input come from: a person at a terminal,
// who sends Alt with a letter as Escape and the letter together, or a script
// (a pipe or a file), in which byte 27 is always Escape unless ESC [ or ESC O
// starts a sequence.
enum class KeySource { Person, Script };

// The decoder for input from `source`: the full-screen terminal's, so that
// the same bytes give the same keys in every mode, with a script's Escape
// read as it was written.
KeyDecoder LineKeyDecoder(KeySource source);

}  // namespace arenatown
