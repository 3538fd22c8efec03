#pragma once

#include <ostream>
#include <span>

#include "console/screen.h"

namespace arenatown::testing {

// Made-up screens, one after another as a game would present them, for a
// painter to draw: every attribute, bright to plain, colour to black, the
// bottom-right cell, the cursor at the row's edges, and random changes.

// One screen of a sequence, made from the one before.
using Step = void (*)(int frame, Screen& screen, Cursor& cursor);

struct Sequence {
    const char* name;
    int frames;
    Step step;
    friend void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }
};

// Each sequence the painters are fed.
std::span<const Sequence> ScreenSequences();

}  // namespace arenatown::testing
