#include "terminals/full_screen/last_screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "emulated_terminal.h"
#include "screen_oracle.h"
#include "terminal_under_test.h"
#include "terminals/full_screen/painter.h"
#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/locale_charset.h"

namespace arenatown::testing {
namespace {

// The shell's lines before the game starts, and what the game leaves of its
// last screen when it ends or is killed, as an emulator shows them.

enum class Ending {
    Normal,  // the game's modes left, then the last screen
    Crash,   // the bytes a signal handler writes, from the game's modes
};

struct Terminal {
    const char* name;
    TerminalType type;
    ColorDepth depth;
    int rows;
    int columns;
    bool alternateScreen;
    bool lastCellScrolls = false;
};

const Terminal kTerminals[] = {
    {"Xterm256", {"xterm-256color"}, ColorDepth::Palette256, 25, 80, true},
    {"Xterm256OnTwentyFourRows", {"xterm-256color"}, ColorDepth::Palette256, 24, 80, true},
    {"Xterm16", {"xterm-16color"}, ColorDepth::Sixteen, 25, 80, true},
    {"Xterm", {"xterm"}, ColorDepth::Eight, 25, 80, true},
    {"Linux", {"linux"}, ColorDepth::Eight, 25, 80, false},
    {"Vt100", {"vt100"}, ColorDepth::None, 25, 80, false},
    {"Screen256", {"screen-256color"}, ColorDepth::Palette256, 25, 80, true},
    {"Screen256WithoutXenl", {"screen-256color", "xenl"}, ColorDepth::Palette256, 25, 80, true, true},
    {"XtermDirect", {"xterm-direct"}, ColorDepth::Direct, 25, 80, true},
    {"Kitty", {"xterm-kitty"}, ColorDepth::Direct, 25, 80, true},
};

struct Situation {
    const char* name;
    Ending ending;
    bool screenShown;        // the game presented a screen before it ended
    bool shellLineFinished;  // the shell's last line ended with a newline
};

const Situation kSituations[] = {
    {"Ended", Ending::Normal, true, true},
    {"EndedAfterAnUnfinishedLine", Ending::Normal, true, false},
    {"Crashed", Ending::Crash, true, true},
    {"CrashedAfterAnUnfinishedLine", Ending::Crash, true, false},
    {"CrashedBeforeTheFirstScreen", Ending::Crash, false, true},
    {"CrashedBeforeTheFirstScreenAfterAnUnfinishedLine", Ending::Crash, false, false},
};

struct Case {
    Terminal terminal;
    Situation situation;
    friend void PrintTo(const Case& c, std::ostream* os) {
        *os << c.terminal.name << "_" << c.situation.name;
    }
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Terminal& terminal : kTerminals)
        for (const Situation& situation : kSituations) cases.push_back(Case{terminal, situation});
    return cases;
}

const std::vector<std::string> kShellLines = {"$ ls", "notes.txt", "$ printf 'no newline'; arenatown"};

std::string Bytes(StringCap capability) { return Expand(Capability(capability).c_str()); }

// A colourful screen, blanks in the terminal's colours at the ends of rows
// and a blank bottom row, so that the rows' ends are left out.
Screen LastGameScreen() {
    Screen screen;
    for (int row = 1; row <= kRows - 1; ++row)
        for (int column = 1; column <= kColumns - row % 9; ++column) {
            const int i = row * kColumns + column;
            screen.At(row, column) = Cell{i % 6 == 0 ? ' ' : static_cast<char>('A' + i % 26),
                                          static_cast<Attribute>(i * 97 % 256)};
        }
    screen.At(kRows, kColumns) = Cell{'!', MakeAttribute(14, 1, false)};
    return screen;
}

std::string Compare(const pty::EmulatedTerminal& seen, const Case& c, const Screen& screen,
                    const Cursor& cursor) {
    const Terminal& t = c.terminal;
    std::string wrong;
    if (seen.AlternateScreen()) wrong += "the alternate screen is still on\n";
    if (!seen.CursorVisible()) wrong += "the cursor is hidden\n";
    if (!seen.PenPlain()) wrong += "the pen is not the terminal's own\n";
    const auto where = [&](int row, int column) {
        if (seen.CursorPosition().row != row || seen.CursorPosition().column != column)
            wrong += "the cursor stands at row " + std::to_string(seen.CursorPosition().row) + " column " +
                     std::to_string(seen.CursorPosition().column) + ", not row " + std::to_string(row) +
                     " column " + std::to_string(column) + "\n";
    };
    const int lines = static_cast<int>(kShellLines.size());
    if (!c.situation.screenShown) {
        // Nothing of the game's shows: the shell's lines stay as they were.
        if (t.alternateScreen) {
            for (int row = 1; row <= lines; ++row)
                if (seen.Row(row) != kShellLines[static_cast<std::size_t>(row - 1)])
                    wrong += "row " + std::to_string(row) + " shows \"" + seen.Row(row) + "\"\n";
            if (c.situation.shellLineFinished)
                where(lines + 1, 1);
            else
                where(lines, static_cast<int>(kShellLines.back().size()) + 1);
        } else {
            where(t.rows, 1);
        }
        return wrong;
    }
    const auto glyphs = GlyphBytesFor(Charset::Utf8);
    const int rows = std::min(t.rows, kRows);
    wrong += ScreenMismatches(
        seen, ShownConsole{&screen, t.depth, &glyphs, rows, t.lastCellScrolls && t.rows == kRows});
    where(std::min(cursor.row, rows), std::min(cursor.column, kColumns));
    if (t.alternateScreen) {
        // Every line of the shell's is in its history, in order, none cut.
        const std::vector<std::string>& history = seen.Scrollback();
        for (int k = 0; k < lines; ++k)
            if (k >= static_cast<int>(history.size()) ||
                history[static_cast<std::size_t>(k)] != kShellLines[static_cast<std::size_t>(k)])
                wrong += "the shell's line \"" + kShellLines[static_cast<std::size_t>(k)] +
                         "\" is not in the history in its place\n";
    }
    return wrong;
}

std::string EndAndCompare(const Case& c) {
    const Terminal& t = c.terminal;
    pty::EmulatedTerminal seen(t.rows, t.columns);
    std::string shell;
    for (const std::string& line : kShellLines) shell += line + "\r\n";
    if (!c.situation.shellLineFinished) shell.resize(shell.size() - 2);
    seen.Feed(shell);
    // The game's modes, as the game enters them.
    seen.Feed(Bytes(StringCap::Smcup) + Bytes(StringCap::Smkx) + Bytes(StringCap::Civis));

    const auto glyphs = GlyphBytesFor(Charset::Utf8);
    const Screen screen = LastGameScreen();
    const Cursor cursor{18, 81, true, false};
    Painter painter;
    painter.Load(t.depth, glyphs, CursorStyleFor(TerminalEnvironment{t.type.name}));
    const std::string leaveModes = Bytes(StringCap::Sgr0) + Bytes(StringCap::Op) + Bytes(StringCap::Cnorm) +
                                   Bytes(StringCap::Rmkx) + Bytes(StringCap::Rmcup);
    LastScreen last;
    last.cursor = cursor;
    last.terminalRows = t.rows;
    last.terminalColumns = t.columns;
    last.hasAlternateScreen = t.alternateScreen;
    last.painter = &painter;
    last.leaveModes = &leaveModes;
    // The rows kept from an earlier screen must not show: it differs in a
    // row's cells, and ends row 4 in row 5's first style, so that its row 5
    // needed no pen to start.
    LastRows kept;
    last.rows = &kept;
    if (c.situation.screenShown) {
        Screen earlier = screen;
        earlier.At(3, 10) = Cell{'#', MakeAttribute(4, 2, true)};
        earlier.At(4, kColumns - 4) = Cell{'W', screen.At(5, 1).attribute};
        last.screen = &earlier;
        (void)CrashRestoreBytes(last);
        seen.Feed(CapturedOutput([&] { painter.Draw(screen, cursor, t.rows, t.columns); }));
        last.screen = &screen;
    }
    if (c.situation.ending == Ending::Crash) {
        seen.Feed(CrashRestoreBytes(last));
    } else {
        seen.Feed(CursorAddress(t.rows - 1, 0) + leaveModes);
        seen.Feed(LastScreenBytes(last));
    }
    return Compare(seen, c, screen, cursor);
}

class LastScreenOracle : public ::testing::TestWithParam<Case> {};

TEST_P(LastScreenOracle, ShowsTheGamesLastScreenAndKeepsTheShellsLines) {
    const Case& c = GetParam();
    EXPECT_EQ(InChildWithTerminal(c.terminal.type, [&] { return EndAndCompare(c); }), "");
}

INSTANTIATE_TEST_SUITE_P(Endings, LastScreenOracle, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.terminal.name) + "_" + info.param.situation.name;
});

}  // namespace
}  // namespace arenatown::testing
