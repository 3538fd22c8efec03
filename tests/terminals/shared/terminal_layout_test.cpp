/*
 * Tests the choice between playing and asking for a larger terminal. ChooseLayout says whether a
 * size fits and how many rows are shown; TooSmallNotice places the lines of the request, with rows
 * and columns counted from 0. The notice is checked by rules that hold at any size, and by its
 * wording where there is width for it.
 */
#include "terminals/shared/terminal_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace arenatown {
namespace {

TEST(ChooseLayout, ShowsAllTheRowsThatFitFromEightyByTwentyFour) {
    struct Case {
        int rows, columns;
        bool fits;
        int shown;
    };
    // Both 24 rows and 80 columns are needed, and rows beyond 25 stay unused: 43 rows show 25.
    const Case cases[] = {
        {24, 80, true, 24}, {25, 80, true, 25},  {43, 132, true, 25}, {24, 200, true, 24}, {23, 80, false, 0},
        {24, 79, false, 0}, {100, 60, false, 0}, {1, 1, false, 0},    {0, 0, false, 0},
    };
    for (const Case& c : cases) {
        const Layout layout = ChooseLayout(c.rows, c.columns);
        EXPECT_EQ(layout.fits, c.fits) << c.columns << "x" << c.rows;
        if (c.fits) {
            EXPECT_EQ(layout.rows, c.shown) << c.columns << "x" << c.rows;
        }
    }
}

TEST(TooSmallNotice, IsOneCentredSentenceWithTheSizeThatStaysOnTheTerminal) {
    struct Case {
        int rows, columns;
    };
    const Case cases[] = {{23, 80}, {24, 79}, {20, 60}, {10, 30}, {5, 12}, {2, 8}, {1, 1}, {60, 20}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        const std::vector<PlacedText> notice = TooSmallNotice(c.rows, c.columns);
        // Stops here on an empty notice, since front() and back() below need a line.
        ASSERT_FALSE(notice.empty()) << size;
        std::string joined;
        for (std::size_t i = 0; i < notice.size(); ++i) {
            const PlacedText& line = notice[i];
            const int length = static_cast<int>(line.text.size());
            EXPECT_GE(line.row, 0) << size;
            EXPECT_LT(line.row, c.rows) << size;
            EXPECT_GE(line.column, 0) << size;
            EXPECT_LE(line.column + length, c.columns) << size;
            // Centred: the margins left and right differ by one at most.
            const int right = c.columns - line.column - length;
            // On 80 by 23 the sentence has 77 characters, so on a single line it would leave 3
            // columns, split 1 and 2.
            EXPECT_LE(std::abs(right - line.column), 1) << size << " line " << i;
            if (i > 0) {
                EXPECT_EQ(line.row, notice[i - 1].row + 1) << size;
            }
            // Puts back the space lost at each line break, to compare the whole sentence below.
            joined += (i > 0 && c.columns > 1 ? " " : "") + line.text;
        }
        const int top = notice.front().row;
        const int bottom = c.rows - 1 - notice.back().row;
        EXPECT_LE(std::abs(top - bottom), 1) << size;
        if (c.columns >= 20) {
            EXPECT_EQ(joined, "Please make the terminal at least 80 columns by 24 rows (it is now " +
                                  std::to_string(c.columns) + " by " + std::to_string(c.rows) + ").")
                << size;
        }
    }
}

}  // namespace
}  // namespace arenatown
