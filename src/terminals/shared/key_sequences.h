#pragma once

#include <span>

#include "console/key.h"

namespace arenatown {

// Which byte sequences of a terminal are which PC keys. A backend binds every
// entry in its key reader; nothing here depends on curses, so any terminal
// that reads xterm or Linux console bytes can use the tables.

// A key the terminal database names: its terminfo capability and the PC key.
struct NamedKey {
    const char* capability;
    Key key;
};

// A byte sequence that terminals send whatever their terminfo entry says:
// xterm and Linux console forms, both cursor-key modes, the several Home and
// End forms and the modified keys.
struct SequenceKey {
    const char* bytes;
    Key key;
};

std::span<const NamedKey> NamedKeys();
std::span<const SequenceKey> KnownSequences();

}  // namespace arenatown
