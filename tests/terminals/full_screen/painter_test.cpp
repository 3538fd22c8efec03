#include "terminals/full_screen/painter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "emulated_terminal.h"
#include "screen_oracle.h"
#include "screen_sequences.h"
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
        for (const Sequence& sequence : ScreenSequences()) cases.push_back(Case{terminal, sequence});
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
