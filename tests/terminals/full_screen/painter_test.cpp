#include "terminals/full_screen/painter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "emulated_terminal.h"
#include "screen_oracle.h"
#include "terminal_under_test.h"
#include "terminals/full_screen/cursor_style.h"
#include "terminals/full_screen/pen_colors.h"
#include "terminals/shared/locale_charset.h"

namespace arenatown::testing {
namespace {

// The painter is fed made-up screens, one after another as a game would
// present them, and after each one the emulator fed its bytes must show
// every cell as the cell style says: a fault shared by painting a whole
// screen and painting a change cannot hide here.

// One screen of a sequence, made from the one before.
using Step = void (*)(int frame, Screen& screen, Cursor& cursor);

struct Sequence {
    const char* name;
    int frames;
    Step step;
};

// A small deterministic generator: the same screens on every run.
struct Lcg {
    std::uint32_t state;
    int Next(int bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
    }
};

int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

// Letters, blanks and a few of the PC's upper half, never the same twice in a row.
char Glyph(int i) {
    if (i % 7 == 0) return ' ';
    if (i % 11 == 0) return static_cast<char>(0xB0 + i % 48);
    return static_cast<char>('a' + i % 26);
}

void ForEachCell(Screen& screen, void (*set)(int i, Cell& cell)) {
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) set(Index(row, column), screen.At(row, column));
}

// All 256 attributes, each beside many others, then each one step on.
void EveryAttribute(int frame, Screen& screen, Cursor&) {
    if (frame == 0)
        ForEachCell(screen, [](int i, Cell& cell) {
            cell = Cell{Glyph(i), static_cast<Attribute>(i * 97 % 256)};
        });
    else
        ForEachCell(screen, [](int, Cell& cell) { ++cell.attribute; });
}

// Bright and blinking foregrounds, then the same cells dim or plain.
void BrightToPlain(int frame, Screen& screen, Cursor&) {
    switch (frame) {
        case 0:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell = Cell{Glyph(i + 1), MakeAttribute(8 + i % 8, i / 80 % 8, i / 80 % 2 == 1)};
            });
            break;
        case 1:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell.attribute = i / 3 % 2 == 0 ? kInitialAttribute
                                                : MakeAttribute(Foreground(cell.attribute) & 7,
                                                                Background(cell.attribute), false);
            });
            break;
        default:
            ForEachCell(screen, [](int, Cell& cell) { cell.attribute = kInitialAttribute; });
            break;
    }
}

// Coloured backgrounds, then black ones under coloured text, then plain.
void ColourToBlack(int frame, Screen& screen, Cursor&) {
    switch (frame) {
        case 0:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell = Cell{Glyph(i + 2), MakeAttribute(i % 16, 1 + i / 5 % 7, false)};
            });
            break;
        case 1:
            ForEachCell(screen,
                        [](int i, Cell& cell) { cell.attribute = MakeAttribute(i / 2 % 16, 0, false); });
            break;
        default:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell.attribute = i % 3 == 0 ? MakeAttribute(15, 0, false) : kInitialAttribute;
            });
            break;
    }
}

// The last cell of the terminal, which scrolls some terminals when written.
void BottomRightCell(int frame, Screen& screen, Cursor& cursor) {
    constexpr Cell kCorners[] = {{'Z', MakeAttribute(14, 4, false)},
                                 {' ', MakeAttribute(7, 1, false)},
                                 {'Q', MakeAttribute(15, 0, true)}};
    cursor.visible = false;
    if (frame == 0) {
        screen.FillRow(kRows, Cell{' ', MakeAttribute(0, 3, false)});
        return;
    }
    screen.At(kRows, kColumns) = kCorners[(frame - 1) % 3];
    screen.At(kRows - 1, kColumns) = Cell{static_cast<char>('A' + frame), MakeAttribute(frame, 0, false)};
    screen.At(kRows, kColumns - 1) = Cell{static_cast<char>('a' + frame), MakeAttribute(9, frame % 8, false)};
}

// Small changes at both ends of a row with the cursor already in it, and
// the cursor at column 1, 80 and past it.
void CursorAtTheEdges(int frame, Screen& screen, Cursor& cursor) {
    constexpr int kChanged[] = {1, 2, 3, 40, 78, 79, 80};
    constexpr int kCursorColumns[] = {1, 80, 81, 2, 1, 79};
    const int row = 1 + frame * 7 % kRows;
    for (int k = 0; k < 7; ++k) {
        const int column = kChanged[(frame + k) % 7];
        if (k < 2 + frame % 3)
            screen.At(row, column) = Cell{Glyph(frame + column), static_cast<Attribute>(frame * 29 + column)};
    }
    cursor = Cursor{row, kCursorColumns[frame % 6], true, frame % 2 == 1};
    if (frame % 5 == 4) cursor.row = kRows;
}

// Random changes: single cells, runs, rows of coloured blanks, blank
// bottoms, and a cursor anywhere.
void Scattered(int frame, Screen& screen, Cursor& cursor) {
    Lcg random{static_cast<std::uint32_t>(frame) * 2654435761u + 1};
    const Attribute few[] = {kInitialAttribute, MakeAttribute(7, 1, false), MakeAttribute(15, 1, false),
                             MakeAttribute(0, 7, false), MakeAttribute(12, 0, true)};
    const auto attribute = [&] {
        return random.Next(3) == 0 ? static_cast<Attribute>(random.Next(256)) : few[random.Next(5)];
    };
    const int changes = 1 + random.Next(30);
    for (int k = 0; k < changes; ++k) {
        const int row = 1 + random.Next(kRows);
        const int column = 1 + random.Next(kColumns);
        const int length = random.Next(4) == 0 ? 1 + random.Next(kColumns - column + 1) : 1;
        const Cell cell{random.Next(3) == 0 ? ' ' : Glyph(random.Next(1000)), attribute()};
        for (int c = column; c < column + length; ++c) screen.At(row, c) = cell;
    }
    switch (random.Next(6)) {
        case 0:
            screen.FillRow(1 + random.Next(kRows), Cell{' ', attribute()});
            break;
        case 1: {
            const Cell blank{' ', attribute()};
            for (int row = 1 + random.Next(kRows); row <= kRows; ++row) screen.FillRow(row, blank);
            break;
        }
        default:
            break;
    }
    cursor = Cursor{1 + random.Next(kRows), 1 + random.Next(kColumns + 1), random.Next(4) != 0,
                    random.Next(2) == 0};
}

const Sequence kSequences[] = {
    {"EveryAttribute", 2, EveryAttribute},      {"BrightToPlain", 3, BrightToPlain},
    {"ColourToBlack", 3, ColourToBlack},        {"BottomRightCell", 7, BottomRightCell},
    {"CursorAtTheEdges", 24, CursorAtTheEdges}, {"Scattered", 60, Scattered},
};

// How the terminal's cursor style is left: never touched, or given back
// as the terminal had it by default (a steady block), or by the style that
// the terminal reads as the one its settings give (DECSCUSR 0).
enum class GivenBack { Untouched, SteadyBlock, Configured };

// What the environment says besides TERM, as a terminal or a multiplexer sets it.
struct Environment {
    const char* colorterm = nullptr;
    const char* tmux = nullptr;
    const char* sty = nullptr;
};
constexpr Environment kNone{};
constexpr Environment kTrueColour{"truecolor"};
constexpr const char* kTmuxSocket = "/tmp/tmux-0/default,1,0";
constexpr const char* kScreenSession = "1.pts-0.host";

struct Terminal {
    const char* name;  // of the test case
    TerminalType type;
    Environment environment;
    ColorDepth depth;  // what the entry and the environment give
    int rows;
    int columns;
    bool lastCellScrolls = false;  // writing the bottom-right cell would scroll it
    bool hidesCursor = true;
    GivenBack cursor = GivenBack::Untouched;  // and set, unless untouched, by DECSCUSR's styles
};

// clang-format off
const Terminal kTerminals[] = {
    {"Xterm256", {"xterm-256color"}, kNone, ColorDepth::Palette256, 25, 80, false, true, GivenBack::SteadyBlock},
    {"Xterm256OnTwentyFourRows", {"xterm-256color"}, kNone, ColorDepth::Palette256, 24, 80, false, true,
     GivenBack::SteadyBlock},
    {"Xterm256Wider", {"xterm-256color"}, kNone, ColorDepth::Palette256, 30, 100, false, true,
     GivenBack::SteadyBlock},
    {"Xterm16", {"xterm-16color"}, kNone, ColorDepth::Sixteen, 25, 80, false, true, GivenBack::SteadyBlock},
    {"Xterm", {"xterm"}, kNone, ColorDepth::Eight, 25, 80, false, true, GivenBack::SteadyBlock},
    {"Linux", {"linux"}, kNone, ColorDepth::Eight, 25, 80},
    {"Vt100", {"vt100"}, kTrueColour, ColorDepth::None, 25, 80, false, false},
    {"Screen256", {"screen-256color"}, kNone, ColorDepth::Palette256, 25, 80},
    {"Screen256WithoutXenl", {"screen-256color", "xenl"}, kNone, ColorDepth::Palette256, 25, 80, true},
    // COLORTERM inherited inside GNU screen, which drops direct colour, and
    // inside tmux, which passes it on or turns it into the palette's.
    {"ScreenWithColorterm", {"screen-256color"}, {"truecolor", nullptr, kScreenSession}, ColorDepth::Palette256,
     25, 80},
    {"TmuxWithColorterm", {"tmux-256color"}, {"truecolor", kTmuxSocket, nullptr}, ColorDepth::Direct, 25, 80,
     false, true, GivenBack::SteadyBlock},
    // tmux's type inside screen: the bytes go to tmux. Screen inside tmux,
    // or tmux of the screen type inside screen: either may read them.
    {"TmuxInsideScreen", {"tmux-256color"}, {"truecolor", kTmuxSocket, kScreenSession}, ColorDepth::Direct, 25,
     80, false, true, GivenBack::SteadyBlock},
    {"ScreenAndTmux", {"screen-256color"}, {"truecolor", kTmuxSocket, kScreenSession}, ColorDepth::Palette256,
     25, 80},
    // Direct colour: setaf taking 0xRRGGBB (RGB), and setrgbf and setrgbb.
    {"XtermDirect", {"xterm-direct"}, kNone, ColorDepth::Direct, 25, 80, false, true, GivenBack::SteadyBlock},
    {"Kitty", {"xterm-kitty"}, kNone, ColorDepth::Direct, 25, 80, false, true, GivenBack::Configured},
    {"KittyInScreen", {"xterm-kitty"}, {"truecolor", nullptr, kScreenSession}, ColorDepth::Direct, 25, 80, false,
     true, GivenBack::Configured},
    {"Alacritty", {"alacritty"}, kTrueColour, ColorDepth::Direct, 25, 80, false, true, GivenBack::Configured},
    {"AlacrittyWithoutColorterm", {"alacritty"}, kNone, ColorDepth::Palette256, 25, 80, false, true,
     GivenBack::Configured},
    // DECSCUSR by the type, its entry without Ss and Se.
    {"Rxvt256", {"rxvt-unicode-256color"}, kNone, ColorDepth::Palette256, 25, 80, false, true,
     GivenBack::SteadyBlock},
};
// clang-format on

struct Case {
    Terminal terminal;
    Sequence sequence;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.terminal.name << "_" << c.sequence.name; }
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Terminal& terminal : kTerminals)
        for (const Sequence& sequence : kSequences) cases.push_back(Case{terminal, sequence});
    return cases;
}

// How the terminal's cursor should look for the console's: a blinking
// underline, a blinking block while inserting, where the terminal takes
// styles; otherwise never a style sent.
std::string CursorStyleMismatch(const pty::EmulatedTerminal& seen, const Cursor& cursor,
                                GivenBack givenBack) {
    if (givenBack == GivenBack::Untouched) return seen.CursorStyleSet() ? "a cursor style was sent\n" : "";
    if (!cursor.visible) return "";
    const int shape = cursor.insertMode ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE;
    if (seen.CursorShape() == shape && seen.CursorBlink()) return "";
    return "the cursor's shape is " + std::to_string(seen.CursorShape()) +
           (seen.CursorBlink() ? "" : " steady") + ", not " + std::to_string(shape) + " blinking\n";
}

// The user's cursor style after the painter's reset, once it set one.
std::string GivenBackMismatch(pty::EmulatedTerminal& seen, const Painter& painter, GivenBack givenBack) {
    if (givenBack == GivenBack::Untouched || !painter.CursorStyleSet()) return "";
    const std::string& reset = painter.CursorStyleReset();
    seen.Feed(reset);
    if (givenBack == GivenBack::Configured)
        return reset == "\x1b[0 q"
                   ? ""
                   : "the reset is not DECSCUSR 0 but " + ::testing::PrintToString(reset) + "\n";
    if (seen.CursorShape() == VTERM_PROP_CURSORSHAPE_BLOCK && !seen.CursorBlink()) return "";
    return "given back, the cursor's shape is " + std::to_string(seen.CursorShape()) +
           (seen.CursorBlink() ? " blinking" : "") + ", not a steady block\n";
}

// Where the terminal's cursor should stand for the console's, or "" when hidden.
std::string CursorMismatch(const pty::EmulatedTerminal& seen, const Cursor& cursor, int rows, bool hides) {
    if (!cursor.visible)
        return seen.CursorVisible() && hides ? "the cursor shows, hidden in the console\n" : "";
    const int row = std::min(cursor.row, rows);
    const int column = std::min(cursor.column, kColumns);
    std::string wrong;
    if (!seen.CursorVisible()) wrong += "the cursor is hidden\n";
    if (seen.CursorPosition().row != row || seen.CursorPosition().column != column)
        wrong += "the cursor stands at row " + std::to_string(seen.CursorPosition().row) + " column " +
                 std::to_string(seen.CursorPosition().column) + ", not row " + std::to_string(row) +
                 " column " + std::to_string(column) + "\n";
    return wrong;
}

std::string PaintAndCompare(const Case& c) {
    const Terminal& t = c.terminal;
    const auto glyphs = GlyphBytesFor(Charset::Utf8);
    const TerminalEnvironment environment{t.type.name, t.environment.colorterm, t.environment.tmux,
                                          t.environment.sty};
    if (const ColorDepth chosen = ColorDepthFor(true, environment); chosen != t.depth)
        return "the colours chosen are of depth " + std::to_string(static_cast<int>(chosen)) + ", not " +
               std::to_string(static_cast<int>(t.depth)) + "\n";
    Painter painter;
    painter.Load(t.depth, glyphs, CursorStyleFor(environment));
    pty::EmulatedTerminal seen(t.rows, t.columns);
    Screen screen;
    Cursor cursor;
    const int rows = std::min(t.rows, kRows);
    const bool lastCellLeft = t.lastCellScrolls && t.rows == rows && t.columns == kColumns;
    for (int frame = 0; frame < c.sequence.frames; ++frame) {
        c.sequence.step(frame, screen, cursor);
        bool drawn = false;
        seen.Feed(CapturedOutput([&] { drawn = painter.Draw(screen, cursor, t.rows, t.columns); }));
        std::string wrong = drawn ? "" : "the painter found the terminal gone\n";
        wrong += ScreenMismatches(seen, ShownConsole{&screen, t.depth, &glyphs, rows, lastCellLeft});
        wrong += CursorMismatch(seen, cursor, rows, t.hidesCursor);
        wrong += CursorStyleMismatch(seen, cursor, t.cursor);
        if (!wrong.empty()) return "after screen " + std::to_string(frame) + ":\n" + wrong;
    }
    return GivenBackMismatch(seen, painter, t.cursor);
}

class PainterOracle : public ::testing::TestWithParam<Case> {};

TEST_P(PainterOracle, EveryCellShowsWhatItsStyleSays) {
    const Case& c = GetParam();
    EXPECT_EQ(InChildWithTerminal(c.terminal.type, [&] { return PaintAndCompare(c); }), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, PainterOracle, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.terminal.name) + "_" + info.param.sequence.name;
});

}  // namespace
}  // namespace arenatown::testing
