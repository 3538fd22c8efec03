#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "emulated_terminal.h"
#include "terminals/shared/cell_style.h"
#include "terminals/shared/locale_charset.h"

namespace arenatown::testing {

// What a terminal should show of the console's grid.
struct ShownConsole {
    const Screen* screen = nullptr;
    ColorDepth depth = ColorDepth::None;
    const GlyphTable* glyphs = nullptr;
    int rows = kRows;  // the console's rows the terminal shows
    // The terminal's bottom-right cell, which would scroll it, stays blank.
    bool lastCellLeft = false;
};

// Every cell of `seen` that differs from what `want` says it shows: the
// glyph, and the colours and attributes the cell style names for the cell's
// attribute (colours alone for blanks, where nothing else shows); blanks in
// the terminal's own colours outside the console. Empty when all match.
// With the terminal's entry loaded: blinking only where it has a blink string.
std::string ScreenMismatches(const pty::EmulatedTerminal& seen, const ShownConsole& want);

}  // namespace arenatown::testing
