/*
 * Ends the game in different ways and checks what is left in the terminal: the last screen, the
 * cursor and the modes. The test brings the game to a finished screen, takes a snapshot, causes
 * the end, waits for the exit and compares a second snapshot with the first. The first one needs a
 * complete screen, or late output would count as a difference.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "real_game.h"
#include "screen_snapshot.h"
#include "status_row.h"

namespace arenatown::pty {
namespace {

// The whole town screen has arrived, not only its first rows.
bool TownComplete(const Session& session, bool coloured) {
    // From row 4 down only the status in row 23 may hold text; anything else can be a rest of the
    // screen before, so the town is not finished yet.
    for (int row = 4; row <= session.size().rows; ++row)
        if (row != 23 && !session.Row(row).empty()) return false;
    return session.Row(3) == text::kTownChoices && session.Row(23) == testing::StatusRow(100, 100) &&
           (!coloured || IsBlue(session.At(session.size().rows, 80).background));
}

enum class Ending { Escape, Break, Request, Crash };

struct Case {
    const char* name;
    const char* term;
    Size size;
    const char* colourAnswer;
    Ending ending;
    Position cursor;  // where the game leaves it
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class LastScreen : public ::testing::TestWithParam<Case> {};

// The game ends and its last screen stays as it was, in its colours, with the
// shell's cursor where the game left its own and the terminal's modes back.
TEST_P(LastScreen, StaysAsItWasWithTheCursorWhereTheGameLeftIt) {
    const Case& c = GetParam();
    auto game = StartGame(GameOptions(c.size, c.term));
    ASSERT_TRUE(ToTown(*game, c.colourAnswer));
    // A vt100 has no colours: answering y there still gives a plain screen, and a wait for the
    // blue background would fail.
    const bool coloured = std::string(c.colourAnswer) == "y" && std::string(c.term) != "vt100";
    ASSERT_TRUE(game->WaitUntil([&] { return TownComplete(*game, coloured); })) << game->Dump();
    // A break has two steps. Ctrl+C adds *Break* and the message to the screen, so it comes before
    // the snapshot; the key that ends the game comes after it.
    if (c.ending == Ending::Break) {
        ASSERT_TRUE(TownToArmoryList(*game));
        game->Send("12\x03");
        ASSERT_TRUE(ShowsRow(*game, text::kArmoryPromptRow + 1, "Hit any key to return to system"));
        ASSERT_TRUE(game->WaitUntil([&] {
            return game->Row(text::kArmoryPromptRow) == std::string(text::kChooseNumber) + "12*Break*";
        })) << game->Dump();
    }
    const Snapshot before = Take(*game);
    switch (c.ending) {
        case Ending::Escape:
            game->Send(keys::kEscape);
            break;
        case Ending::Break:
            game->Send("x");
            break;
        case Ending::Request:
            game->Signal(SIGTERM);
            break;
        case Ending::Crash:
            game->Signal(SIGUSR1);
            break;
    }
    // An ending by signal counts as 128 plus the signal's number, as a shell reports it: 143 for
    // SIGTERM, which is 15. Both endings by key give 0.
    const int status = c.ending == Ending::Request ? 128 + SIGTERM
                       : c.ending == Ending::Crash ? 128 + SIGUSR1
                                                   : 0;
    ASSERT_TRUE(EndsWith(*game, status));
    EXPECT_EQ(Difference(before, Take(*game)), "") << game->Dump();
    const Position cursor = game->CursorPosition();
    EXPECT_EQ(cursor.row, c.cursor.row) << game->Dump();
    EXPECT_EQ(cursor.column, c.cursor.column) << game->Dump();
    EXPECT_TRUE(game->CursorVisible());
    // A pen left in colour would tint whatever the shell prints next.
    EXPECT_TRUE(game->PenInDefaultColours());
    EXPECT_FALSE(game->AlternateScreen());
    EXPECT_TRUE(SettingsAsAtStart(*game));
}

// Size takes the rows first, against the order in these names. Row 24 is the last row of the small
// screen and the last but one of the large, yet Escape leaves the cursor there on both.
const Size k80x25{25, 80};
const Size k80x24{24, 80};

INSTANTIATE_TEST_SUITE_P(
    Endings, LastScreen,
    ::testing::Values(
        Case{"EscapeInColour", "xterm-256color", k80x25, "y", Ending::Escape, {24, 1}},
        Case{"EscapeOnTwentyFourRows", "xterm-256color", k80x24, "y", Ending::Escape, {24, 1}},
        Case{"EscapeOnEightColours", "linux", k80x25, "y", Ending::Escape, {24, 1}},
        Case{"EscapeWithoutColour", "vt100", k80x25, "y", Ending::Escape, {24, 1}},
        Case{"EscapeInDirectColour", "xterm-direct", k80x25, "y", Ending::Escape, {24, 1}},
        Case{"EndedFromTheHandlerInDirectColour", "xterm-kitty", k80x25, "y", Ending::Crash, {24, 1}},
        Case{"EscapeAfterNoToColour", "xterm-256color", k80x25, "n", Ending::Escape, {24, 1}},
        Case{"BreakWhileTyping",
             "xterm-256color",
             k80x25,
             "y",
             Ending::Break,
             {text::kArmoryPromptRow + 2, 1}},
        Case{"BreakOnEightColours", "linux", k80x25, "y", Ending::Break, {text::kArmoryPromptRow + 2, 1}},
        Case{"AskedToEnd", "xterm-256color", k80x25, "y", Ending::Request, {24, 1}},
        Case{"EndedFromTheHandler", "xterm-256color", k80x25, "y", Ending::Crash, {24, 1}},
        Case{"EndedFromTheHandlerOnEightColours", "linux", k80x25, "y", Ending::Crash, {24, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::pty
