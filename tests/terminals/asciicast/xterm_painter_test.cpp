#include "terminals/asciicast/xterm_painter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <string>

#include "emulated_terminal.h"
#include "screen_oracle.h"
#include "screen_sequences.h"
#include "terminal_under_test.h"
#include "terminals/asciicast/xterm_strings.h"

namespace arenatown::testing {
namespace {

// The asciicast's painter fed the made-up screens: after each one libvterm,
// fed its bytes, must show every cell as the cell style says at the
// palette's depth, and the cursor where and as the console has it (a
// blinking underline while typing, a blinking block while inserting); and
// the same screen painted again sends nothing, as a frame of its own would.
std::string PaintAndCompare(const Sequence& sequence) {
    const GlyphTable& glyphs = GlyphBytesFor(Charset::Utf8);
    XtermPainter painter;
    pty::EmulatedTerminal seen(kRows, kColumns);
    Screen screen;
    Cursor cursor;
    for (int frame = 0; frame < sequence.frames; ++frame) {
        sequence.step(frame, screen, cursor);
        seen.Feed(painter.Paint(screen, cursor));
        std::string wrong = ScreenMismatches(seen, ShownConsole{&screen, ColorDepth::Palette256, &glyphs});
        if (cursor.visible) {
            const int row = std::min(cursor.row, kRows), column = std::min(cursor.column, kColumns);
            if (!seen.CursorVisible()) wrong += "the cursor is hidden\n";
            if (seen.CursorPosition().row != row || seen.CursorPosition().column != column)
                wrong += "the cursor stands at row " + std::to_string(seen.CursorPosition().row) +
                         " column " + std::to_string(seen.CursorPosition().column) + "\n";
            const int shape =
                cursor.insertMode ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE;
            if (seen.CursorShape() != shape || !seen.CursorBlink())
                wrong += "the cursor has the wrong shape\n";
        } else if (seen.CursorVisible()) {
            wrong += "the cursor shows, hidden in the console\n";
        }
        if (const std::string again = painter.Paint(screen, cursor); !again.empty())
            wrong += "the same screen again sent " + std::to_string(again.size()) + " bytes\n";
        if (!wrong.empty()) return "after screen " + std::to_string(frame) + ":\n" + wrong;
    }
    return {};
}

class XtermPainterOracle : public ::testing::TestWithParam<Sequence> {};

TEST_P(XtermPainterOracle, EveryCellShowsWhatItsStyleSays) {
    // The oracle reads whether the terminal blinks from the loaded entry.
    const std::string term(xterm::kTerm);
    EXPECT_EQ(InChildWithTerminal(TerminalType{term.c_str()}, [&] { return PaintAndCompare(GetParam()); }),
              "");
}

INSTANTIATE_TEST_SUITE_P(Screens, XtermPainterOracle, ::testing::ValuesIn(ScreenSequences()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::testing
