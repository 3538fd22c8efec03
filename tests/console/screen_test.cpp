/*
 * Checks FinalLines, which turns a screen into text lines up to the last row holding a visible
 * character. Colour alone does not count as content.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arenatown {
namespace {

TEST(FinalLines, AreTheRowsUpToTheLastWrittenOneWithoutTrailingBlanks) {
    Screen screen;
    EXPECT_TRUE(FinalLines(screen).empty());

    const Attribute blue = MakeAttribute(7, 1, false);
    for (int row = 1; row <= kRows; ++row) screen.FillRow(row, Cell{' ', blue});
    EXPECT_TRUE(FinalLines(screen).empty()) << "coloured blanks are still blank";

    const std::string died = " Alas, you have died.";
    for (std::size_t i = 0; i < died.size(); ++i) screen.At(3, static_cast<int>(i) + 1).ch = died[i];
    screen.At(1, 2).ch = 'x';
    EXPECT_EQ(FinalLines(screen), (std::vector<std::string>{" x", "", died}));

    // A character in the last cell brings in all 25 rows, and only blanks after a row's last
    // character are dropped, so the 79 before it stay.
    screen.At(25, 80).ch = 'z';
    const std::vector<std::string> all = FinalLines(screen);
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all.back(), std::string(79, ' ') + "z");
}

}  // namespace
}  // namespace arenatown
