#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace arenatown {

// Where the bytes of a line-mode input come from: a person at a terminal,
// who sends Alt with a letter as Escape and the letter together, or a script
// (a pipe or a file), in which byte 27 is always Escape.
enum class KeySource { Person, Script };

struct DecodedKeys {
    std::vector<Key> keys;
    // How many bytes the keys took; the rest may start a longer sequence and
    // waits for more input.
    std::size_t used = 0;
};

// Splits input bytes into keys: CR and LF are Enter, byte 27 Escape, and the
// terminal byte sequences of the cursor, editing and function keys are those
// keys. `more`: further bytes may still come, so an unfinished sequence at
// the end is held back instead of read as single bytes.
DecodedKeys DecodeKeys(std::string_view bytes, KeySource source, bool more);

}  // namespace arenatown
