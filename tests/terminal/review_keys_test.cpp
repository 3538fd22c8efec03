// The review keys of plain mode, typed at a terminal.
#include <gtest/gtest.h>

#include <string>

#include "real_game.h"
#include "status_row.h"

namespace arenatown::pty {
namespace {

constexpr const char* kSayScreen = "\x12";   // Ctrl+R
constexpr const char* kSayFigures = "\x14";  // Ctrl+T

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

::testing::AssertionResult Written(Session& game, const std::string& part, std::size_t times) {
    if (game.WaitUntil([&] { return Count(game.Transcript(), part) == times; }, kLimit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" written " << Count(game.Transcript(), part)
                                         << " times, not " << times << "\n"
                                         << game.Transcript();
}

// Said again at an "any key" screen, which they do not end; the figures from
// the record, also while an amount is typed, whose line is then taken up
// again; the amount typed around them is the one bought.
TEST(ReviewKeys, SayTheScreenAndTheFiguresWithoutReachingTheGame) {
    Options options = GameOptions();
    options.arguments = {"--plain"};
    auto game = StartGame(options);
    ASSERT_TRUE(Written(*game, text::kColourQuestion, 1));
    game->Send("n");
    ASSERT_TRUE(Written(*game, text::kInstructionsLast, 1));
    game->Send(kSayScreen);
    ASSERT_TRUE(Written(*game, text::kInstructionsFirst, 2));
    EXPECT_EQ(Count(game->Transcript(), text::kInstructionsLast), 2u);
    EXPECT_EQ(Count(game->Transcript(), text::kColourQuestion), 1u) << "the screen of now, not the last";
    game->Send(kSayFigures);
    ASSERT_TRUE(Written(*game, "Gold 0, health 0\r\n", 1));
    EXPECT_EQ(Count(game->Transcript(), text::kTown), 0u) << "the instructions are not ended";

    game->Send(" ");
    ASSERT_TRUE(Written(*game, text::kTownChoices, 1));
    game->Send(kSayFigures);
    ASSERT_TRUE(Written(*game, "Gold 100, health 100\r\n", 1));
    game->Send(text::kTownToArmory);
    ASSERT_TRUE(Written(*game, text::kChooseNumber, 1));
    game->Send(std::string("3") + kSayScreen);
    ASSERT_TRUE(Written(*game, text::kListFirst, 2));
    ASSERT_TRUE(Written(*game, std::string(text::kChooseNumber) + "3", 2));
    game->Send(std::string(kSayFigures) + "\r");
    ASSERT_TRUE(Written(*game, testing::StatusRow(30, 100), 1));
    game->Send(kSayFigures);
    ASSERT_TRUE(Written(*game, "Gold 30, health 100\r\n", 1));
    EXPECT_TRUE(game->Running());
}

}  // namespace
}  // namespace arenatown::pty
