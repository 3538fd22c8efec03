/*
 * Pins down what PlayerRecordBreaches and GameWatch accept and refuse, using records and screens
 * from a test game. The parameterized suite damages a fresh sound record in one way per case and
 * expects at least one breach; the plain record tests cover the undamaged record and the shield
 * bonus that may still be missing. The GameWatch tests draw a screen once, then change the record
 * or the cursor and present again. Order matters there, because the watch compares counts with
 * what earlier presentations showed it.
 */
#include "invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/status_line.h"
#include "test_game.h"

namespace arenatown::fuzz {
namespace {

// Returns a copy that outlives the game it came from, so a test can damage its record without
// touching another's.
Player StartingRecord() {
    testing::TestGame t;
    t.StartingPlayer();
    return t.player();
}

struct BrokenRecord {
    std::string name;
    std::function<void(Player&)> breakIt;
    // GoogleTest finds this by argument-dependent lookup and shows the name in a failure instead
    // of the object's bytes.
    friend void PrintTo(const BrokenRecord& record, std::ostream* out) { *out << record.name; }
};

class PlayerRecordRule : public ::testing::TestWithParam<BrokenRecord> {};

TEST(PlayerRecordRules, HoldForTheStartingRecord) {
    EXPECT_TRUE(PlayerRecordBreaches(StartingRecord()).empty());
}

TEST_P(PlayerRecordRule, IsFoundBroken) {
    Player player = StartingRecord();
    GetParam().breakIt(player);
    EXPECT_FALSE(PlayerRecordBreaches(player).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, PlayerRecordRule,
    ::testing::Values(BrokenRecord{"NegativeGold", [](Player& p) { p.gold = -1; }},
                      BrokenRecord{"NoDagger", [](Player& p) { p.itemCount[1] = 0; }},
                      BrokenRecord{"HalfACount", [](Player& p) { p.itemCount[4] = 0.5f; }},
                      BrokenRecord{"CountForNoItem", [](Player& p) { p.itemCount[0] = 1; }},
                      BrokenRecord{"WeaponNotOwned", [](Player& p) { p.weapon = 2; }},
                      BrokenRecord{"WeaponOutOfRange", [](Player& p) { p.weapon = 9; }},
                      BrokenRecord{"ArmorNotOwned",
                                   [](Player& p) {
                                       p.armor = 2;
                                       // The rating moves to 3, the base of armour 2, so that the
                                       // missing item is what breaks the record and not the
                                       // rating.
                                       p.armorRating = 3;
                                   }},
                      BrokenRecord{"ShieldNotOwned",
                                   [](Player& p) {
                                       p.shield = 1;
                                       // 2 is the bonus of shield 1, the same 2 that lifts 3 to 5
                                       // in the menu test below.
                                       p.armorRating = 2;
                                   }},
                      BrokenRecord{"RatingWithoutTheShieldBonus",
                                   [](Player& p) {
                                       p.itemCount[9] = 1;
                                       p.shield = 1;
                                   }},
                      BrokenRecord{"SpikesWithoutTheSpikedShield", [](Player& p) { p.shieldSpikes = 1; }},
                      BrokenRecord{"SpikedShieldWithoutSpikes",
                                   [](Player& p) {
                                       p.itemCount[10] = 1;
                                       p.shield = 2;
                                       // Ownership and rating agree with shield 2 here;
                                       // shieldSpikes alone keeps its starting value.
                                       p.armorRating = 2;
                                   }}),
    [](const auto& info) { return info.param.name; });

// The equip menus set the armour's rating first and add the shield's bonus
// last: on the weapon and shield menus the base alone is sound.
TEST(PlayerRecordRules, TheRatingMayWaitForTheShieldBonusOnlyInsideTheMenus) {
    Player player = StartingRecord();
    player.itemCount[12] = 1;
    player.itemCount[9] = 1;
    player.armor = 2;
    player.shield = 1;
    // 3 is the base of armour 2 without the 2 of shield 1, so it passes only while the bonus is
    // pending; 5 is the full sum 3 + 2.
    player.armorRating = 3;
    EXPECT_TRUE(PlayerRecordBreaches(player, true).empty());
    EXPECT_FALSE(PlayerRecordBreaches(player, false).empty());
    player.armorRating = 5;
    EXPECT_TRUE(PlayerRecordBreaches(player, false).empty());
}

// A town-like screen with the status line drawn from the record as it was.
struct Watched {
    testing::TestGame t;
    GameWatch watch;

    Watched() {
        t.StartingPlayer();
        t.console.ClearScreen();
        StatusLine(t.game);
        watch.StartUpOver();
    }
    void Present(Wait::Kind kind) { Present(kind, t.console.cursor()); }
    // Calls the watch directly, which lets a test pick the kind of wait and any cursor position
    // without playing a scene.
    void Present(Wait::Kind kind, const Cursor& cursor) {
        watch.Presented(t.console.screen(), cursor, Wait{kind}, t.player());
    }
};

TEST(GameWatch, AStatusLineBehindTheRecordIsABreachWhereTheGameWaitsForTheKey) {
    Watched w;
    EXPECT_NO_THROW(w.Present(Wait::Kind::Key));
    w.t.player().gold = 90;
    EXPECT_THROW(w.Present(Wait::Kind::Key), InvariantBreach);
    EXPECT_THROW(w.Present(Wait::Kind::Number), InvariantBreach);
    // An outcome shown in a pause comes before the screen that shows its effect.
    EXPECT_NO_THROW(w.Present(Wait::Kind::Pause));
}

TEST(GameWatch, HealthBelowOneIsSoundOnlyOnTheLastScreenOfADeath) {
    Watched w;
    w.t.player().health = 0;
    EXPECT_THROW(w.Present(Wait::Kind::Key), InvariantBreach);
    EXPECT_THROW(w.Present(Wait::Kind::End), InvariantBreach);
    w.t.console.MoveCursor(3, 1);
    // PrintLine moves the cursor to the next row, which puts the message on the line above it,
    // where ShowsDeath looks.
    w.t.console.PrintLine(" Alas, you have died.");
    EXPECT_NO_THROW(w.Present(Wait::Kind::End));
    EXPECT_THROW(w.Present(Wait::Kind::Pause), InvariantBreach);
}

TEST(GameWatch, ACountThatFallsIsABreach) {
    Watched w;
    w.t.player().itemCount[3] = 2;
    // This presentation is what makes the watch remember 2; without it the later 1 would be
    // compared with an older count.
    EXPECT_NO_THROW(w.Present(Wait::Kind::Key));
    w.t.player().itemCount[3] = 1;
    EXPECT_THROW(w.Present(Wait::Kind::Key), InvariantBreach);
}

TEST(GameWatch, TheCursorMayStandPastColumn80ButNoFurther) {
    Watched w;
    w.t.console.MoveCursor(24, 80);
    // Printing in column 80 leaves the cursor in column 81 of the same row instead of wrapping it.
    w.t.console.PrintText("x");
    EXPECT_NO_THROW(w.Present(Wait::Kind::Key));
    EXPECT_EQ(w.t.console.cursor().column, 81);
    EXPECT_THROW(w.Present(Wait::Kind::Key, Cursor{24, 82}), InvariantBreach);
    EXPECT_THROW(w.Present(Wait::Kind::Key, Cursor{26, 1}), InvariantBreach);
}

}  // namespace
}  // namespace arenatown::fuzz
