#include <gtest/gtest.h>

#include "console/screen.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// The game never places the cursor or a cell off the 80x25 grid; a slip that
// does must stop the program rather than write past the screen.
TEST(OutOfRangeDeathTest, CellsAndCursorPlacesOffTheGridStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct { int row, column; } places[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
    for (const auto& p : places) {
        Screen screen;
        EXPECT_DEATH_IF_SUPPORTED((void)screen.At(p.row, p.column), "") << p.row << "," << p.column;
        TestGame t;
        EXPECT_DEATH_IF_SUPPORTED(t.console.MoveCursor(p.row, p.column), "") << p.row << "," << p.column;
    }
    Screen screen;
    EXPECT_EQ(&screen.At(25, 80), &screen.At(25, 80));
    TestGame t;
    t.console.MoveCursor(25, 80);
    EXPECT_EQ(t.console.cursor(), (Cursor{25, 80, false, false}));
}

}  // namespace
}  // namespace arenatown::testing
