// A paste far longer than the key queue, typed at a terminal in plain mode.
#include <gtest/gtest.h>

#include <string>

#include "real_game.h"

namespace arenatown::pty {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The last line written is `line`.
bool LastLineIs(const std::string& transcript, const std::string& line) {
    const std::size_t end = transcript.find_last_not_of("\r\n");
    return end != std::string::npos && end + 1 >= line.size() &&
           transcript.compare(end + 1 - line.size(), line.size(), line) == 0;
}

// Town, store front, town, ...: a key lost or taken out of order would lead
// into the street before the walk's last "2", or leave the walk in the armory.
TEST(PlainFlood, TwentyThousandSceneKeysWalkInOrder) {
    Options options = GameOptions();
    options.arguments = {"--plain"};
    auto game = StartGame(options);
    ASSERT_TRUE(ShowsSomewhere(*game, text::kColourQuestion));
    game->Send("n ");
    ASSERT_TRUE(ShowsSomewhere(*game, text::kTownChoices));
    std::string walk;
    while (walk.size() < 20'000) walk += "12";
    game->Send(walk + "2");
    ASSERT_TRUE(ShowsSomewhere(*game, text::kStreetChoices, 20s));
    game->Send("4");
    EXPECT_TRUE(game->WaitUntil([&] { return LastLineIs(game->Transcript(), text::kTownChoices); }, 20s))
        << game->Dump();
    EXPECT_EQ(Count(game->Transcript(), text::kStreetRow1), 1u);
}

}  // namespace
}  // namespace arenatown::pty
