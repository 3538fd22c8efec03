/*
 * Checks how Console lays text, numbers and colours onto the grid. Writing moves a shared cursor,
 * and three rules act on it: a text that does not fit the rest of the row moves down whole unless
 * it starts in column 1, a longer text wraps at column 80, and a line end at the bottom scrolls
 * rows 1 to 24 while row 25 stays put. Column 81 stands for a full row whose wrap is still
 * pending. Colours are stored per cell, so a change affects only what is written, cleared or
 * scrolled in afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_game.h"

namespace arenatown::testing {
namespace {

// Every row of the screen labelled with its number, row 25 included.
void FillRows(Console& console) {
    // The cursor is placed for each row and no line end is printed, so labelling rows 24 and 25
    // does not scroll the window.
    for (int row = 1; row <= kRows; ++row) {
        console.MoveCursor(row, 1);
        console.PrintText("row " + std::to_string(row));
    }
}

TEST(Writing, ALineEndScrollsTheWindowFromRow24And25ButNeverRow25) {
    const struct {
        const char* what;
        int row, column;
        void (*write)(Console&);
        bool scrolls;
        const char* row23;
        const char* row24;
    } cases[] = {
        {"PrintLine on row 24", 24, 1, [](Console& c) { c.PrintLine(" Gold:"); }, true, " Gold:", ""},
        {"PrintLine on row 25 goes to row 24", 25, 10, [](Console& c) { c.PrintLine(""); }, true, "row 24",
         ""},
        {"PrintNumber's line end on row 23", 23, 1,
         [](Console& c) {
             c.PrintText(" Gold:");
             c.PrintNumber(std::int16_t{100}, true);
         },
         false, " Gold: 100", "row 24"},
    };
    // Each case starts from fresh labels, so the text left in a row tells where it came from. The
    // six characters of " Gold:" exactly cover a label such as "row 24", leaving no remnant.
    for (const auto& c : cases) {
        TestGame t;
        FillRows(t.console);
        t.console.MoveCursor(c.row, c.column);
        c.write(t.console);
        // After a scroll, row 1 shows "row 2" and row 22 shows "row 23". Rows 23 and 24 depend on
        // what was written and come from the table.
        for (int row = 1; row <= 22; ++row)
            EXPECT_EQ(t.Row(row), "row " + std::to_string(c.scrolls ? row + 1 : row))
                << c.what << " row " << row;
        EXPECT_EQ(t.Row(23), c.row23) << c.what;
        EXPECT_EQ(t.Row(24), c.row24) << c.what;
        EXPECT_EQ(t.Row(25), "row 25") << c.what;
        EXPECT_EQ(t.console.cursor().row, 24) << c.what;
        EXPECT_EQ(t.console.cursor().column, 1) << c.what;
    }
}

TEST(Writing, ALongTextContinuesOnTheNextRow) {
    TestGame t;
    const std::string street =
        " You are in a street.  To the East is a blood bank.  To the West is a hospital.  There is an arena "
        "to "
        "the North.  You can also go South.";
    ASSERT_EQ(street.size(), 136u);
    t.console.ClearScreen();
    t.console.PrintLine(street);
    // The first 80 characters end between the two blanks after "hospital.", so one blank closes
    // row 1 and the other opens row 2 with the remaining 56 characters. RowText keeps that closing
    // blank, which Row would trim.
    EXPECT_EQ(t.console.screen().RowText(1),
              " You are in a street.  To the East is a blood bank.  To the West is a hospital. ");
    EXPECT_EQ(t.Row(2), " There is an arena to the North.  You can also go South.");
    EXPECT_EQ(t.Row(3), "");
    EXPECT_EQ(t.console.cursor().row, 3);
    EXPECT_EQ(t.console.cursor().column, 1);
}

TEST(Writing, ATextEndingInColumn80AndALineEndAdvanceOneRow) {
    TestGame t;
    t.console.ClearScreen();
    t.console.PrintText(std::string(80, 'x'));
    EXPECT_EQ(t.console.cursor().row, 1);
    // The wrap is held back until something more is printed. If the cursor moved to row 2 at once,
    // the line end below would advance a second time and leave an empty row.
    EXPECT_EQ(t.console.cursor().column, 81);
    t.console.PrintLine("");
    EXPECT_EQ(t.console.cursor().row, 2);
    EXPECT_EQ(t.console.cursor().column, 1);
    t.console.PrintText("next");
    EXPECT_EQ(t.Row(2), "next");
}

TEST(Writing, FitRuleMovesAShortTextThatDoesNotFitToTheNextRow) {
    const struct {
        int length;
        int row;
        int startColumn;
        int endColumn;
    } cases[] = {
        {10, 6, 1, 11},  // 10 > the 6 cells left
        {6, 5, 75, 81},  // fits exactly, ending in column 80
        {0, 5, 75, 75},  // an empty text never moves
    };
    // From column 75 there are 80 - 75 + 1 = 6 cells left, so 6 characters stay and 10 move to row
    // 6, ending with the cursor in column 11.
    for (const auto& c : cases) {
        TestGame t;
        t.console.ClearScreen();
        t.console.MoveCursor(5, 75);
        t.console.PrintText(std::string(static_cast<std::size_t>(c.length), 'y'));
        EXPECT_EQ(t.console.cursor().row, c.row) << c.length;
        EXPECT_EQ(t.console.cursor().column, c.endColumn) << c.length;
        if (c.length > 0) {
            EXPECT_EQ(t.console.screen().At(c.row, c.startColumn).ch, 'y') << c.length;
        }
    }
}

// A text longer than 80 fits no row, so moving it down would only waste one. Here 100 characters
// fill row 2 and put 20 on row 3.
TEST(Writing, FitRuleDoesNotApplyInColumn1) {
    TestGame t;
    t.console.ClearScreen();
    t.console.MoveCursor(2, 1);
    t.console.PrintText(std::string(100, 'z'));
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(t.Row(2), std::string(80, 'z'));
    EXPECT_EQ(t.Row(3), std::string(20, 'z'));
}

TEST(Writing, ANonEmptyTextAfterColumn80StartsOnTheNextRow) {
    TestGame t;
    t.console.ClearScreen();
    t.console.PrintText(std::string(80, 'x'));
    // An empty text must leave the pending wrap alone; only the "a" after it resolves column 81
    // into row 2, column 1.
    t.console.PrintText("");
    EXPECT_EQ(t.console.cursor().column, 81);
    t.console.PrintText("a");
    EXPECT_EQ(t.Row(2), "a");
    EXPECT_EQ(t.console.cursor().column, 2);
}

// A number is printed with a sign position in front and a blank behind. So 1 gives " 1 ", and the
// text's own leading blank makes two before the bracket; -5 uses the sign position for its minus.
TEST(Writing, ARealNumberKeepsItsTrailingBlank) {
    TestGame t;
    t.console.ClearScreen();
    t.console.PrintNumber(1.0f);
    t.console.PrintLine(" ) Dagger");
    EXPECT_EQ(t.Row(1), " 1  ) Dagger");
    t.console.PrintNumber(std::int16_t{-5});
    t.console.PrintNumber(2.5f, true);
    EXPECT_EQ(t.Row(2), "-5  2.5");
    EXPECT_EQ(t.console.cursor().row, 3);
}

TEST(Writing, ANumberTextObeysTheFitRule) {
    TestGame t;
    t.console.ClearScreen();
    // Columns 78 to 80 leave three cells, so the number moves to row 2 instead of being split.
    t.console.MoveCursor(1, 78);
    t.console.PrintNumber(std::int16_t{100});  // " 100 " needs five cells
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(t.Row(2), " 100");
}

TEST(Colours, ClearScreenAfterSetColorsTurnsEveryRowBlue) {
    TestGame t;
    t.console.SetColors(7, 1);
    t.console.ClearScreen();
    const Attribute blue = MakeAttribute(7, 1, false);
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            ASSERT_EQ(t.console.screen().At(row, column), (Cell{' ', blue})) << row << "," << column;
    t.console.PrintLine(" text");
    EXPECT_EQ(t.console.screen().At(1, 2), (Cell{'t', blue}));
}

TEST(Colours, SetColorsKeepsTheCellsAlreadyWritten) {
    TestGame t;
    t.console.ClearScreen();
    t.console.PrintText("a");
    t.console.SetColors(7, 1);
    t.console.PrintText("b");
    EXPECT_EQ(t.console.screen().At(1, 1).attribute, kInitialAttribute);
    EXPECT_EQ(t.console.screen().At(1, 2).attribute, MakeAttribute(7, 1, false));
    // Column 3 was cleared before the colour change and not written since, so it keeps the old
    // attribute.
    EXPECT_EQ(t.console.screen().At(1, 3).attribute, kInitialAttribute);
}

TEST(Colours, ForegroundsFrom16BlinkAndBackgroundsWrapAt8) {
    const struct {
        int foreground, background;
        int colour, paper;
        bool blink;
    } cases[] = {
        {7, 0, 7, 0, false},   {15, 7, 15, 7, false}, {16, 0, 0, 0, true},
        {31, 15, 15, 7, true}, {23, 9, 7, 1, true},
    };
    // 16 is taken off a blinking foreground and 8 off a high background: 23,9 gives colour 7 on
    // paper 1, blinking.
    for (const auto& c : cases) {
        TestGame t;
        t.console.SetColors(c.foreground, c.background);
        const Attribute a = t.console.CurrentAttribute();
        EXPECT_EQ(Foreground(a), c.colour) << c.foreground << "," << c.background;
        EXPECT_EQ(Background(a), c.paper) << c.foreground << "," << c.background;
        EXPECT_EQ(Blinks(a), c.blink) << c.foreground << "," << c.background;
    }
}

TEST(Colours, ScrollingBlanksRow24InTheCurrentColours) {
    TestGame t;
    t.console.ClearScreen();
    t.console.SetColors(7, 1);
    t.console.MoveCursor(24, 1);
    // The line end moves the "x" up to row 23 and brings in a blank row 24, which takes the new
    // colours. Row 25 lies outside the scroll and keeps its old ones.
    t.console.PrintLine("x");
    EXPECT_EQ(t.console.screen().At(24, 1), (Cell{' ', MakeAttribute(7, 1, false)}));
    EXPECT_EQ(t.console.screen().At(25, 1).attribute, kInitialAttribute);
}

}  // namespace
}  // namespace arenatown::testing
