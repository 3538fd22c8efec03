#pragma once

#include <optional>
#include <span>

#include "console/key.h"

namespace arenatown {

// Which bytes and byte sequences of a terminal are which PC keys, for any
// terminal that reads xterm or Linux console bytes (the keys its terminal
// database entry names are the full-screen terminal's: capability_keys.h).

// The PC key for one input byte (0 to 255) that arrived on its own, or none for
// a byte above 127 (a part of a character, which KeyDecoder reads). Escape is
// returned as itself; whether it starts a sequence or Alt with a letter is for
// KeyDecoder to decide.
std::optional<Key> KeyForByte(int byte);

// The tables hold their strings in place rather than pointers to them: a
// table of pointers in a position-independent binary is relocated, and so
// written, at every start of every game; this way it stays in the read-only
// pages that all running games share.

// A byte sequence that terminals send whatever their terminfo entry says:
// xterm and Linux console forms, both cursor-key modes, the several Home and
// End forms and the modified keys.
struct SequenceKey {
    char bytes[8];
    Key key;
};

std::span<const SequenceKey> KnownSequences();

}  // namespace arenatown
