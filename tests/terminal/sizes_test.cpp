/*
 * Runs the real game in terminals of several sizes and checks both where it draws and what it does
 * when a window shrinks below 80 columns by 24 rows. Tests drive the game with keys to a known
 * screen, then poll the terminal until the expected cells appear. The parameterised resize test
 * takes a Snapshot, shrinks the window, waits for the request for more room, enlarges it again and
 * polls until a fresh Snapshot equals the first.
 */
#include <gtest/gtest.h>

#include "real_game.h"
#include "status_row.h"

namespace arenatown::pty {
namespace {

using testing::StatusRow;

// Size lists rows before columns, so the case named "132x43" holds {43, 132}.
struct SizeCase {
    const char* name;
    Size size;
};

class TerminalSize : public ::testing::TestWithParam<SizeCase> {};

// The game's 80x25 area stands at the top left, rows past the terminal's
// last one simply not shown; everything outside it keeps the default colours.
TEST_P(TerminalSize, ShowsTheTownAtTheTopLeft) {
    const Size size = GetParam().size;
    auto game = StartGame(GameOptions(size));
    ASSERT_TRUE(ToTown(*game, "y"));
    ASSERT_TRUE(ShowsRow(*game, 23, StatusRow(100, 100)));
    EXPECT_EQ(game->Row(2), " Where do you want to go?");
    EXPECT_EQ(game->Row(3), text::kTownChoices);
    // At 132x43 this gives 25, so rows 26 to 43 and columns 81 to 132 must stay default; at 80x24
    // it gives 24 and no cell lies outside.
    const int areaRows = std::min(size.rows, 25);
    auto coloured = [&] {
        for (int row = 1; row <= size.rows; ++row)
            for (int column = 1; column <= size.columns; ++column) {
                const Cell cell = game->At(row, column);
                const bool inside = row <= areaRows && column <= 80;
                // One comparison covers both faults: a cell inside that is not blue and a cell
                // outside that is.
                if (inside != IsBlue(cell.background)) return false;
                if (!inside && (!cell.background.isDefault || cell.text != " ")) return false;
            }
        return true;
    };
    EXPECT_TRUE(game->WaitUntil(coloured)) << game->Dump();
    EXPECT_FALSE(game->CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSize,
                         ::testing::Values(SizeCase{"80x24", {24, 80}}, SizeCase{"80x25", {25, 80}},
                                           SizeCase{"132x43", {43, 132}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Snapshot {
    std::vector<std::string> rows;
    // Foreground and background of each cell, row after row, 80 to a row: row 2 column 1 is entry
    // 80.
    std::vector<std::pair<Color, Color>> colours;
    Position cursor;
    bool cursorVisible = false;
};

Snapshot Take(Session& session, int rows) {
    Snapshot s;
    for (int row = 1; row <= rows; ++row) {
        // Cut to 80 columns so that a screen taken at 132 columns can equal one taken at 80.
        s.rows.push_back(session.RowText(row).substr(0, 80));
        for (int column = 1; column <= 80; ++column) {
            const Cell cell = session.At(row, column);
            s.colours.emplace_back(cell.foreground, cell.background);
        }
    }
    s.cursor = session.CursorPosition();
    s.cursorVisible = session.CursorVisible();
    return s;
}

bool SameColour(const Color& a, const Color& b) {
    return a.isDefault == b.isDefault && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool Same(const Snapshot& a, const Snapshot& b) {
    if (a.rows != b.rows || a.cursorVisible != b.cursorVisible) return false;
    // Where a hidden cursor stands is nobody's business.
    if (a.cursorVisible && (a.cursor.row != b.cursor.row || a.cursor.column != b.cursor.column)) return false;
    // Take adds 80 entries for each row, so the equal row counts checked above keep the index
    // within b.colours too.
    for (size_t i = 0; i < a.colours.size(); ++i)
        if (!SameColour(a.colours[i].first, b.colours[i].first) ||
            !SameColour(a.colours[i].second, b.colours[i].second))
            return false;
    return true;
}

// The rows that hold text, which must make one sentence centred in the window.
::testing::AssertionResult ShowsCentredSizeRequest(Session& session, Size small) {
    std::string sentence;
    for (int row = 1; row <= small.rows; ++row) {
        const std::string line = session.RowText(row).substr(0, small.columns);
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const size_t trailing = line.size() - 1 - line.find_last_not_of(' ');
        // An odd number of spare blanks cannot be split evenly, so the sides may differ by one: 31
        // letters in 40 columns leave 9, and 4 with 5 passes while 3 with 6 fails. Adding instead
        // of subtracting keeps the unsigned values from wrapping when a side is 0.
        if (first > trailing + 1 || trailing > first + 1)
            return ::testing::AssertionFailure() << "row " << row << " is not centred: \"" << line << "\"";
        sentence += line.substr(first, line.size() - first - trailing) + " ";
    }
    // The request must name both the minimum and the present size. A window still blank gives an
    // empty sentence and fails here, so polling goes on.
    for (const std::string& needed :
         {std::string("80"), std::string("24"), std::to_string(small.columns), std::to_string(small.rows)})
        if (sentence.find(needed) == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << needed << "\" in \"" << sentence << "\"";
    return ::testing::AssertionSuccess();
}

struct ResizeCase {
    const char* name;
    Size start;
    bool atPrompt;  // at the armory's prompt with "3" typed, or in the town
    Size small;
    Size back;
};

class ResizeBelowTheMinimum : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeBelowTheMinimum, AsksForMoreRoomAndRedrawsTheSameScreenAfter) {
    const ResizeCase& c = GetParam();
    auto game = StartGame(GameOptions(c.start));
    ASSERT_TRUE(ToTown(*game, "y"));
    ASSERT_TRUE(ShowsRow(*game, 23, StatusRow(100, 100)));
    if (c.atPrompt) {
        ASSERT_TRUE(TownToArmoryList(*game));
        game->Send("3");
        ASSERT_TRUE(game->WaitUntil(
            [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "3"; }));
    }
    // Let the drawing settle, or the snapshot could hold a half-drawn screen that never comes
    // back.
    game->WaitQuiet(20ms);
    // Only rows present at both sizes and within the game's area can match: starting at 25 rows
    // and returning to 43 compares 25.
    const int compared = std::min({c.start.rows, c.back.rows, 25});
    const Snapshot before = Take(*game, compared);

    game->Resize(c.small);
    EXPECT_TRUE(game->WaitUntil([&] { return bool(ShowsCentredSizeRequest(*game, c.small)); }))
        << ShowsCentredSizeRequest(*game, c.small) << "\n"
        << game->Dump();
    EXPECT_TRUE(game->Running());

    game->Resize(c.back);
    EXPECT_TRUE(game->WaitUntil([&] { return Same(before, Take(*game, compared)); })) << game->Dump();
    if (c.atPrompt) {
        // Nothing typed was lost: the number still buys the long sword.
        game->Send("\r");
        EXPECT_TRUE(ShowsRow(*game, 23, StatusRow(30, 100)));
    }
}

// The first two cases miss the minimum by a single column or row; the third is far below in both
// and returns larger than it began.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeBelowTheMinimum,
    ::testing::Values(ResizeCase{"TooNarrow", {25, 80}, false, {25, 79}, {25, 80}},
                      ResizeCase{"TooShort", {24, 80}, false, {23, 80}, {24, 80}},
                      ResizeCase{"TinyAtThePromptThenLarge", {25, 80}, true, {10, 40}, {43, 132}}),
    [](const auto& info) { return std::string(info.param.name); });

// A key typed while the window is too small is not lost: it acts, and the
// screen it leads to shows once the window is large enough again.
TEST(Resize, KeysTypedWhileTooSmallAreKept) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    const Size small{20, 60};
    game->Resize(small);
    ASSERT_TRUE(game->WaitUntil([&] { return bool(ShowsCentredSizeRequest(*game, small)); })) << game->Dump();
    game->Send(text::kTownToStreet);
    // Gives the game time to take the key while the window is still small, which is the case under
    // test.
    game->WaitQuiet(20ms);
    game->Resize({25, 80});
    EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    EXPECT_EQ(game->Row(1), text::kStreetRow1);
}

}  // namespace
}  // namespace arenatown::pty
