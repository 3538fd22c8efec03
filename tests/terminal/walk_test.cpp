/*
 * Plays stretches of the real game by key: a walk to the street and back, buying and equipping a
 * sword, and a fight to its end. The first two tests follow a fixed script, waiting for a row of
 * each new screen before sending the next key, and check gold and health on row 23 along the way.
 * The fight has no fixed script, so its loop reads the screen, chooses a key from what stands
 * there, and accepts either the street or the player's death as a result.
 */
#include <gtest/gtest.h>

#include "real_game.h"

namespace arenatown::pty {
namespace {

::testing::AssertionResult ShowsStatus(Session& session, int gold, int health) {
    // The blank after the number ends it: without it, 10 gold would also match a row showing 100.
    const std::string goldText = " Gold: " + std::to_string(gold) + " ";
    const std::string healthText = "Health: " + std::to_string(health) + " ";
    auto shown = [&] {
        const std::string row = session.RowText(23);
        // The health text starts at column 55, which is position 54. compare throws if that lies
        // past the row's end, but a row without the gold text fails first and never gets there.
        return row.compare(0, goldText.size(), goldText) == 0 &&
               row.compare(54, healthText.size(), healthText) == 0;
    };
    if (session.WaitUntil(shown)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row 23 never showed" << goldText << "and " << healthText << "\n"
                                         << session.Dump();
}

TEST(Walk, TownStreetAndBackShowTheStatusLine) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game, "y"));
    EXPECT_TRUE(ShowsStatus(*game, 100, 100));

    game->Send(text::kTownToStreet);
    ASSERT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    EXPECT_EQ(game->Row(1), text::kStreetRow1);
    EXPECT_EQ(game->Row(2), " There is an arena to the North.  You can also go South.");
    EXPECT_EQ(game->Row(3), " Where do you want to go?");
    EXPECT_TRUE(ShowsStatus(*game, 100, 100));

    game->Send(text::kStreetToTown);
    ASSERT_TRUE(ShowsRow(*game, 1, text::kTown));
    // The street's choices stood on row 4 and the town has no text there, so this shows that the
    // old screen was cleared.
    EXPECT_EQ(game->Row(4), "");
    EXPECT_TRUE(ShowsStatus(*game, 100, 100));
    EXPECT_TRUE(game->Running());
}

TEST(Walk, BuyTheLongSwordAndEquipIt) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game, "y"));
    ASSERT_TRUE(TownToArmoryList(*game));
    EXPECT_EQ(game->Row(1), text::kListFirst);
    EXPECT_EQ(game->Row(kExitStoreChoice), " " + std::to_string(kExitStoreChoice) + ") Exit Store");
    EXPECT_TRUE(ShowsStatus(*game, 100, 100));

    game->Send(text::Buy(item::LongSword));
    // The sword costs 70 of the 100 gold. Waiting for 30 makes sure the purchase is done before
    // the key to leave is sent.
    ASSERT_TRUE(ShowsStatus(*game, 30, 100));
    ASSERT_TRUE(ShowsRow(*game, text::kArmoryPromptRow, " Choose a number?"));
    game->Send(text::kLeaveArmory);
    ASSERT_TRUE(ShowsRow(*game, 1, text::kTown));

    game->Send(text::kEquip);
    ASSERT_TRUE(ShowsRow(*game, 1, " What armor do you want to wear?"));
    game->Send(text::kNone);
    ASSERT_TRUE(ShowsRow(*game, 1, " Choose your weapon."));
    EXPECT_TRUE(ShowsRow(*game, 3, " 2  ) Long Sword"));
    // The key depends on the weapons owned: here the dagger comes first and the sword is number 2,
    // whatever its number in the armory.
    game->Send(text::WeaponKey(item::LongSword, {item::Dagger, item::LongSword}));
    ASSERT_TRUE(ShowsRow(*game, 1, " Choose your shield"));
    game->Send(text::kNone);
    ASSERT_TRUE(ShowsRow(*game, 1, text::kTown));

    game->Send(text::kInventory);
    ASSERT_TRUE(ShowsRow(*game, 1, " You have"));
    EXPECT_TRUE(ShowsRow(*game, 2, " 1 Dagger(s)................1-5 damage"));
    EXPECT_TRUE(ShowsRow(*game, 3, " 1 Long Sword(s)............6-30 damage"));
    EXPECT_TRUE(ShowsRow(*game, 4, " Your currently equipped weapon is a Long sword."));
    EXPECT_TRUE(ShowsStatus(*game, 30, 100));
}

// Looks once, without waiting, for a row equal to the whole line, since fight text has no fixed
// row.
bool OnScreen(Session& session, const std::string& line) {
    for (int row = 1; row <= session.size().rows; ++row)
        if (session.Row(row) == line) return true;
    return false;
}

// The lowest line of text above the status line.
std::string LastLine(Session& session) {
    for (int row = 24; row >= 1; --row) {
        // The status line is skipped by how it starts, not by its row; rfind from position 0 can
        // match only at the start.
        const std::string line = session.Row(row);
        if (!line.empty() && line.rfind(" Gold:", 0) != 0) return line;
    }
    return "";
}

// Fights until the street shows again (a win or an escape) or the player dies.
// Pauses are cut short by "x", which the street ignores and the fight menu
// answers by printing itself again; at the menu the player tries to run, the
// quickest way to a result. A key ends a pause and is kept for the next
// screen, so each key waits for the game to answer the one before: Run typed
// twice would walk on from the street.
TEST(Walk, FightToAResult) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    game->Send(text::kTownToStreet);
    ASSERT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    game->Send(text::kStreetToArenaGate);
    ASSERT_TRUE(ShowsRow(*game, 3, text::kArenaGateChoices));
    game->Send(text::kArenaGateToFight);
    ASSERT_TRUE(ShowsRow(*game, 1, " You walk in the arena and the crowd cheers deafeningly."));

    const auto deadline = Clock::now() + 30s;
    enum class Result { None, Street, Died } result = Result::None;
    while (result == Result::None && Clock::now() < deadline) {
        // Choose a key only once the output has paused, or a half-printed menu could be taken for
        // a pause.
        game->WaitQuiet(30ms, 1s);
        if (OnScreen(*game, text::kStreetChoices)) {
            result = Result::Street;
        } else if (OnScreen(*game, " Alas, you have died.") && !game->Running()) {
            // The death line alone is not enough: while the program still runs, the loop keeps
            // sending "x" until it ends.
            result = Result::Died;
        } else if (!game->Running()) {
            // Ending without the death line leaves the result at None, which fails the assertion
            // after the loop.
            break;
        } else {
            // Measured before the key is sent. Taken afterwards, it could already include the
            // answer, and the wait would then look for output that may never come.
            const std::size_t before = game->Transcript().size();
            game->Send(LastLine(*game) == text::kFightChoices ? text::kRunAway : "x");
            game->WaitUntil([&] { return game->Transcript().size() > before || !game->Running(); });
        }
    }
    ASSERT_NE(result, Result::None) << game->Dump();
    if (result == Result::Died) {
        EXPECT_TRUE(EndsWith(*game, 0));
        EXPECT_TRUE(SettingsAsAtStart(*game));
        EXPECT_FALSE(game->AlternateScreen());
        EXPECT_TRUE(OnScreen(*game, " Alas, you have died.")) << game->Dump();
    } else {
        EXPECT_TRUE(game->Running());
        game->Send(text::kStreetToTown);
        EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
    }
}

}  // namespace
}  // namespace arenatown::pty
