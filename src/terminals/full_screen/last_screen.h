#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "terminals/full_screen/painter.h"

namespace arenatown {

// The bytes of one row of the last screen as last made, and what they were
// made from: a new screen costs only the rows that changed.
struct LastRow {
    int width = -1;                    // the columns written; -1 for none made yet
    CellStyle penBefore;               // the pen the row's bytes start from
    std::array<Cell, kColumns> cells;  // the first `width` of them
    std::string bytes;
    CellStyle penAfter;
};
using LastRows = std::array<LastRow, kRows>;

// What the terminal showed last, and what it can do, for leaving the game's
// last screen on the terminal's normal screen.
struct LastScreen {
    const Screen* screen = nullptr;  // none until something was presented
    Cursor cursor;
    int terminalRows = 0;
    int terminalColumns = 0;
    bool hasAlternateScreen = false;
    bool cursorStyleSet = false;  // the user's own cursor style is to be put back
    // The painter that drew the game's screens: its pen, glyphs and cursor style reset.
    Painter* painter = nullptr;
    // The bytes that leave the game's modes: pen, cursor, keypad and alternate screen.
    const std::string* leaveModes = nullptr;
    // The rows as last made, for this painter, kept between calls; none: all made afresh.
    LastRows* rows = nullptr;
};

// With the terminal's own modes back: the bytes that show the
// last screen on the normal screen, its rows in their colours, the pen reset
// and the cursor where the game left it, so the shell's prompt appears there.
// Without an alternate screen the rows are already there and only the cursor
// moves. The shell's lines on the normal screen scroll up into its history.
std::string LastScreenBytes(const LastScreen& last);

// From the game's modes, as a signal handler finds them: the bytes that leave
// them (attributes, scroll region, keypad, alternate screen) and then show
// the last screen as LastScreenBytes does.
std::string CrashRestoreBytes(const LastScreen& last);

}  // namespace arenatown
