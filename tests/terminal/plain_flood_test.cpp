// A paste far longer than the key queue, typed at a terminal in plain mode.
#include <gtest/gtest.h>

#include <string>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// Town, store front, town, ...: a key lost or taken out of order would lead
// into the street before the walk's last key, or leave the walk in the armory.
TEST(PlainFlood, TwentyThousandSceneKeysWalkInOrder) {
    Options options = GameOptions();
    options.arguments = {"--plain"};
    auto game = StartGame(options);
    ASSERT_TRUE(ShowsSomewhere(*game, text::kColourQuestion));
    game->Send(text::kStartInMonochrome);
    ASSERT_TRUE(ShowsSomewhere(*game, text::kTownChoices));
    std::string walk;
    while (walk.size() < 20'000) walk += text::kTownToStoreFront + text::kStoreFrontToTown;
    game->Send(walk + text::kTownToStreet);
    ASSERT_TRUE(ShowsSomewhere(*game, text::kStreetChoices, 20s));
    game->Send(text::kStreetToTown);
    // Every screen of the walk is written, megabytes of them, more than the
    // session keeps: the end is read from the terminal's screen.
    const auto streetThenTown = [&] {
        return game->Row(24) == text::kTownChoices && game->Row(21) == text::kStreetChoices;
    };
    EXPECT_TRUE(game->WaitUntil(streetThenTown, 20s)) << game->Dump();
    int streets = 0;
    for (int row = 1; row <= 25; ++row) streets += game->Row(row) == text::kStreetRow1 ? 1 : 0;
    EXPECT_EQ(streets, 1) << game->Dump();
}

}  // namespace
}  // namespace arenatown::pty
