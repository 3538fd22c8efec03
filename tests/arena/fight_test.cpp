/*
 * Tests the fight from the adversary's entrance through the exchanges of blows to a reward or the
 * player's death. A test sets up its own ArenaGame, queues the rolls in the order the fight takes
 * them (the player's damage, the adversary's blow, then any shield spikes), types the keys, and
 * checks rows, health and gold. Play runs on from scene to scene, while Stage stops after one, so
 * that what it leaves for the next can be seen. An exchange's lines are read from the recorded
 * pauses when the menu has since replaced them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "arena_game.h"
#include "console/key.h"
#include "equipment/item_catalogue.h"
#include "screens.h"

namespace arenatown::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kEntrance = " You walk in the arena and the crowd cheers deafeningly.";
const std::string kKilled = " The crowd roars, as you have killed your enemy. Now you recieve your gold.";
const std::string kDeflected = " Your adversary's attack is deflected by your armor.";
const std::string kBlocked = " You blocked the attack with your shield.";
const std::string kDied = " Alas, you have died.";
const std::string kSpikedKill = " Using your spiked shield, you killed your adversary.";

// The double spaces around the number belong to the row as the game prints it, here and in
// Attacked.
std::string Swing(int damage) {
    return " You swing your weapon at your enemy and inflict  " + std::to_string(damage) + "  damage.";
}
std::string Attacked(int damage) {
    return " You are attacked by your adversary for  " + std::to_string(damage) + "  damage.";
}

// Sets by hand what the equip menus would, so the four fields must agree. With no armor worn, the
// rating of 2 is the shield's alone: a blow of 2 is absorbed and one of 5 costs 3 health.
void EquipSpikedShield(Player& p) {
    p.itemCount[item::SpikedShield] = 1;
    p.shield = 2;
    p.armorRating = 2;
    p.shieldSpikes = 1;
}

// What the player should see and lose against one kind of adversary. Its blows run from 1 to
// `blowRange`, so that number is both the count of possible blows and the hardest of them.
struct KindCase {
    const char* name;
    AdversaryKind kind;
    const char* entryLine;
    const char* afterExchangeLine;
    float startingHealth;
    int blowRange;
    int reward;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Health, blows and rewards are written out here and not taken from the game's adversary table, so
// a change to that table shows up as a failure until it is repeated here.
const KindCase kKinds[] = {
    {"Chimaera", AdversaryKind::Chimaera, " A chimaera enters the ring and it's roar stirs up the crowd.",
     " The chimaera growls, angry from the sudden attack.", 13, 13, 20},
    {"UndeadHuman", AdversaryKind::UndeadHuman,
     " An undead human from a previous fight stumbles towards you.",
     " The undead staggers backwards from your blow.", 42, 18, 60},
    {"VictoriousMan", AdversaryKind::VictoriousMan,
     " The victorious man that fought before you has been pitted against you.",
     " The man regains his strength and charges with a yell.", 75, 26, 150},
    {"TwoHeadedDragon", AdversaryKind::TwoHeadedDragon,
     " A two-headed dragon is released from a cage. The crowd is silent in awe.",
     " The dragon's shriek reverberates throughout the arena.", 115, 39, 300},
};

class EachAdversary : public ::testing::TestWithParam<KindCase> {};

TEST_P(EachAdversary, EntersWithItsLineAtFullHealthAboveTheMenu) {
    const KindCase& c = GetParam();
    ArenaGame a;
    // Left over from an earlier fight against the same kind.
    a.game.adversary = Adversary{static_cast<float>(c.kind), 2, 5};
    // The same kind is rolled again, so an entry that kept the old adversary would fail the health
    // check below: no kind starts with 2 or 5.
    a.rolls.Queue({RollFor(static_cast<int>(c.kind), 4, 1)});

    const ArenaGame::End end = a.Play(Scene::Fight);

    EXPECT_FALSE(end.run.exited);
    EXPECT_EQ(a.Rows(1, 5), (Lines{kEntrance, c.entryLine, kMenuQuestion, kMenuChoices, ""}));
    EXPECT_EQ(a.Row(23), StatusRow(100, 100));
    EXPECT_EQ(a.game.adversary.kind, static_cast<float>(c.kind));
    EXPECT_EQ(a.game.adversary.health, c.startingHealth);
    // Entering the ring takes a single seeding, for the roll of the kind.
    EXPECT_EQ(a.rolls.Seeds(), 1);
}

// The dagger's weakest hit meets the adversary's hardest blow. Against the chimaera that takes 13
// health to 12 and the player's 100 to 87.
TEST_P(EachAdversary, ExchangeBothSurviveShowsHealthBeforeThenAfterTheBlow) {
    const KindCase& c = GetParam();
    ArenaGame a;
    a.Face(c.kind);
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(c.blowRange, c.blowRange, 1)});
    a.terminal.Type(screens::kAttack);

    const ArenaGame::End end = a.Play(Scene::FightMenu);

    ASSERT_FALSE(end.run.exited);
    EXPECT_FALSE(end.left);
    ASSERT_EQ(a.PauseLengths(), (std::vector<Millis>{2000, 2000}));
    // The empty second row shows that the player's line stands alone for its whole pause before
    // the adversary strikes.
    EXPECT_EQ(a.PauseRows(0, 1, 2), (Lines{Swing(1), ""}));
    EXPECT_EQ(a.PauseRows(1, 1, 3), (Lines{Swing(1), Attacked(c.blowRange), ""}));
    // The blow is already on the screen, but the status row still gives the old health; the new
    // figure appears with the menu.
    EXPECT_EQ(a.terminal.Pauses()[1].screen.TrimmedRow(23), StatusRow(100, 100));
    EXPECT_EQ(a.Rows(1, 4), (Lines{c.afterExchangeLine, kMenuQuestion, kMenuChoices, ""}));
    EXPECT_EQ(a.Row(23), StatusRow(100, 100 - c.blowRange));
    EXPECT_EQ(a.player().health, 100 - c.blowRange);
    EXPECT_EQ(a.game.adversary.health, c.startingHealth - 1);
    // One seeding for the player's damage and one for the adversary's blow.
    EXPECT_EQ(a.rolls.Seeds(), 2);
    EXPECT_TRUE(a.rolls.AllUsed());
}

TEST_P(EachAdversary, KillPaysTheRewardAndLeavesForTheStreet) {
    const KindCase& c = GetParam();
    ArenaGame a;
    a.Face(c.kind);
    // One point left, so the weakest hit brings it to 0, which is below the 1 it needs to stay
    // alive.
    a.game.adversary.health = 1;
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(1, c.blowRange, 1)});
    a.terminal.Type(screens::kAttack);

    const ArenaGame::End end = a.Play(Scene::FightMenu);

    EXPECT_EQ(end.left, Scene::Street);
    EXPECT_EQ(a.Rows(1, 3), (Lines{Swing(1), kKilled, ""}));
    EXPECT_EQ(a.PauseLengths(), (std::vector<Millis>{2000, 2000}));
    EXPECT_EQ(a.player().gold, 100 + c.reward);
    // A blow was queued for the adversary too, but a dead one never lands it.
    EXPECT_EQ(a.player().health, 100);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachAdversary, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// One hit of the great sword and whether the chimaera's 13 health gives way to it.
struct BlowCase {
    int playerHit;
    bool kills;
};

void PrintTo(const BlowCase& c, std::ostream* os) { *os << "hit " << c.playerHit; }

class GreatSwordAgainstChimaera : public ::testing::TestWithParam<BlowCase> {};

// Tries the hits on both sides of the limit: 12 leaves 1 and the fight goes on, 13 leaves 0 and 14
// leaves -1, and both of those kill.
TEST_P(GreatSwordAgainstChimaera, KillsWhenHealthFallsBelowOne) {
    const BlowCase& c = GetParam();
    ArenaGame a;
    a.player().itemCount[item::GreatSword] = 1;
    a.player().weapon = 6;
    a.Face(AdversaryKind::Chimaera);
    // The great sword's damage is one of 41 values from 10 up, so 10 to 50; the chimaera's blow is
    // one of 13 from 1 up.
    a.rolls.Queue({RollFor(c.playerHit, 41, 10), RollFor(4, 13, 1)});

    const std::optional<Scene> next = a.Stage(PlayerAttack);

    EXPECT_EQ(a.Row(1), Swing(c.playerHit));
    EXPECT_EQ(a.game.adversary.health, 13.0f - static_cast<float>(c.playerHit));
    // The adversary's blow is rolled even when the player's goes on to kill.
    EXPECT_TRUE(a.rolls.AllUsed());
    // PlayerAttack leaves the blow in `hit`, where CounterAttack finds it.
    EXPECT_EQ(a.game.adversary.hit, 4.0f);
    if (c.kills) {
        EXPECT_EQ(next, Scene::Street);
        EXPECT_EQ(a.Row(2), kKilled);
        EXPECT_EQ(a.player().gold, 120);
    } else {
        EXPECT_EQ(next, Scene::CounterAttack);
        EXPECT_EQ(a.Row(2), "");
        EXPECT_EQ(a.player().gold, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Blows, GreatSwordAgainstChimaera,
                         ::testing::Values(BlowCase{12, false}, BlowCase{13, true}, BlowCase{14, true}),
                         [](const auto& info) { return "Hit" + std::to_string(info.param.playerHit); });

// The dragon's 300 would make 33000, more than a 16-bit number holds, so the gold has to stop at
// 32767 instead of wrapping to a negative sum.
TEST(PlayerAttack, RewardKeepsGoldAt32767) {
    ArenaGame a;
    a.player().gold = 32700;
    a.Face(AdversaryKind::TwoHeadedDragon);
    a.game.adversary.health = 1;
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(1, 39, 1)});

    EXPECT_EQ(a.Stage(PlayerAttack), Scene::Street);
    EXPECT_EQ(a.player().gold, 32767);
}

// The damage ranges the inventory report advertises, "a-b damage", are the
// ones the blows are rolled from, down to the very edges of Random.
TEST(PlayerAttack, EachWeaponHitsWithinTheRangeItsInventoryLineGives) {
    // Relies on the weapons being numbered without a gap from the dagger to the warhammer.
    for (int weapon = item::Dagger; weapon <= item::Warhammer; ++weapon) {
        const std::string label = InventoryLabel(weapon);
        // The range follows the label's last full stop. stoi reads up to the first character that
        // is no digit, so "1-5 damage" gives 1, and the text after the hyphen gives 5.
        const std::string range = label.substr(label.find_last_of('.') + 1);
        const int least = std::stoi(range);
        const int most = std::stoi(range.substr(range.find('-') + 1));
        const float lowest = 0.0f;
        // The largest float below 1. A roll of 1 itself would fall outside the range that Random
        // gives.
        const float highest = std::nextafter(1.0f, 0.0f);
        for (const auto& [roll, expected] : {std::pair{lowest, least}, std::pair{highest, most}}) {
            ArenaGame a;
            a.player().itemCount[weapon] = 1;
            a.player().weapon = static_cast<float>(weapon);
            a.Face(AdversaryKind::TwoHeadedDragon);
            // The second roll is the adversary's blow, whose size does not matter here.
            a.rolls.Queue({roll, 0.5f});
            // The dragon is faced for its 115 health: it outlasts any single hit, so the stage
            // ends the same way for both edges.
            EXPECT_EQ(a.Stage(PlayerAttack), Scene::CounterAttack) << label;
            EXPECT_EQ(a.Row(1), Swing(expected)) << label;
        }
    }
}

// One blow against a player with 5 health, and whether it is fatal.
struct DeathCase {
    int blow;
    bool dies;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << "blow " << c.blow; }

class CounterAttackOnFiveHealth : public ::testing::TestWithParam<DeathCase> {};

// A blow of 4 leaves 1 health and the fight goes on; 5 leaves 0, which is already death, and 6
// leaves -1.
TEST_P(CounterAttackOnFiveHealth, KillsThePlayerAtZeroOrBelow) {
    const DeathCase& c = GetParam();
    ArenaGame a;
    a.player().health = 5;
    a.Face(AdversaryKind::TwoHeadedDragon);
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(c.blow, 39, 1)});
    a.terminal.Type(screens::kAttack);

    const ArenaGame::End end = a.Play(Scene::FightMenu);

    // Health is not held at zero: after a blow of 6 it reads -1.
    EXPECT_EQ(a.player().health, 5 - c.blow);
    EXPECT_EQ(a.player().gold, 100);
    if (c.dies) {
        EXPECT_TRUE(end.run.exited);
        // Dying is an ordinary end of the program, with status 0.
        EXPECT_EQ(end.run.status, 0);
        EXPECT_EQ(a.Rows(1, 4), (Lines{Swing(1), Attacked(c.blow), kDied, ""}));
        // The status row keeps the health from before the fatal blow, as no menu follows to draw
        // it again.
        EXPECT_EQ(a.Row(23), StatusRow(100, 5));
        // Nothing waits after the death line.
        EXPECT_EQ(a.PauseLengths(), (std::vector<Millis>{2000, 2000}));
    } else {
        EXPECT_FALSE(end.run.exited);
        EXPECT_EQ(a.Row(1), " The dragon's shriek reverberates throughout the arena.");
        EXPECT_EQ(a.Row(23), StatusRow(100, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Blows, CounterAttackOnFiveHealth,
                         ::testing::Values(DeathCase{4, false}, DeathCase{5, true}, DeathCase{6, true}),
                         [](const auto& info) { return "Blow" + std::to_string(info.param.blow); });

// The order within the stage decides this: the player's death has to end the game before the
// spikes' kill is announced or paid for.
TEST(CounterAttack, WhenBothFallThePlayersDeathWinsAndNoRewardIsPaid) {
    ArenaGame a;
    EquipSpikedShield(a.player());
    a.player().health = 3;
    a.Face(AdversaryKind::Chimaera);
    a.game.adversary.health = 5;
    // A blow of 5 less the rating of 2, then spikes of 9 against the 4 left.
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(5, 13, 1), RollFor(9, 8, 2)});
    a.terminal.Type(screens::kAttack);

    const ArenaGame::End end = a.Play(Scene::FightMenu);

    EXPECT_TRUE(end.run.exited);
    EXPECT_EQ(a.Rows(1, 4), (Lines{Swing(1), Attacked(3), kDied, ""}));
    EXPECT_EQ(a.player().health, 0);
    // Shows that the spikes did strike (4 less 9 is -5), so that both really fell in this
    // exchange.
    EXPECT_LT(a.game.adversary.health, 1.0f);
    EXPECT_EQ(a.player().gold, 100);
}

// The hit takes 5 health to 4, the shield's rating of 2 stops the blow of 2, and spikes of 4 bring
// the adversary to 0. A blow that does no harm must still set off the spikes.
TEST(CounterAttack, SpikedShieldKillsAfterAFullyAbsorbedBlow) {
    ArenaGame a;
    EquipSpikedShield(a.player());
    a.Face(AdversaryKind::Chimaera);
    a.game.adversary.health = 5;
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(2, 13, 1), RollFor(4, 8, 2)});
    a.terminal.Type(screens::kAttack);

    const ArenaGame::End end = a.Play(Scene::FightMenu);

    EXPECT_EQ(end.left, Scene::Street);
    EXPECT_EQ(a.Rows(1, 4), (Lines{Swing(1), kBlocked, kSpikedKill, ""}));
    // The spikes' kill has a line of its own in place of the usual one, and a shorter pause after
    // it; the reward is the same.
    EXPECT_EQ(a.PauseLengths(), (std::vector<Millis>{2000, 2000, 1000}));
    EXPECT_EQ(a.player().gold, 120);
    EXPECT_EQ(a.player().health, 100);
    EXPECT_EQ(a.game.adversary.health, 0.0f);
}

// Spikes deal 2 to 9, though the shield's inventory line says 2-10: the
// edges of Random reach both ends and nothing past them.
TEST(CounterAttack, SpikesWoundFromTwoToNine) {
    const struct {
        float roll;
        float spikes;
    } cases[] = {{0.0f, 2}, {RollFor(5, 8, 2), 5}, {std::nextafter(1.0f, 0.0f), 9}};
    for (const auto& c : cases) {
        ArenaGame a;
        EquipSpikedShield(a.player());
        a.Face(AdversaryKind::UndeadHuman);
        // Stands in for PlayerAttack, which is not run here; the spikes' roll is thus the only one
        // queued.
        a.game.adversary.hit = 1;  // fully absorbed by the shield
        a.rolls.Queue({c.roll});
        EXPECT_EQ(a.Stage(CounterAttack), Scene::FightMenu) << c.spikes;
        EXPECT_EQ(a.game.adversary.health, 42 - c.spikes);
        EXPECT_EQ(a.player().health, 100);
    }
}

// One blow against one set of equipment. `armor` and `shield` are equip codes, where armor 0 and
// shield 3 mean that nothing is worn, as the last case has it. `armorRating` is the sum for both
// pieces and must be given to match them: 9 for plate with the shield, 2 for the shield alone.
struct AbsorbCase {
    const char* name;
    float armor;
    float shield;
    float armorRating;
    int blow;
    Lines lines;  // after the player's blow
    int healthAfter;
};

void PrintTo(const AbsorbCase& c, std::ostream* os) { *os << c.name; }

class ChimaeraBlowAgainstArmor : public ::testing::TestWithParam<AbsorbCase> {};

// Plate and shield together stop a blow of 9 and print a line for each piece; a blow of 10 gets 1
// point through and prints only the damage.
TEST_P(ChimaeraBlowAgainstArmor, TakesTheRatingOffAndSaysWhatStoppedIt) {
    const AbsorbCase& c = GetParam();
    ArenaGame a;
    Player& p = a.player();
    // All three pieces are owned in each case, so that only the codes and the rating below tell
    // the cases apart.
    p.itemCount[item::WoodenShield] = 1;
    p.itemCount[item::LeatherArmor] = 1;
    p.itemCount[item::PlateArmor] = 1;
    p.armor = c.armor;
    p.shield = c.shield;
    p.armorRating = c.armorRating;
    a.Face(AdversaryKind::Chimaera);
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(c.blow, 13, 1)});
    a.terminal.Type(screens::kAttack);

    a.Play(Scene::FightMenu);

    const std::size_t lineCount = c.lines.size();
    Lines expected{Swing(1)};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back("");
    // One pause for the player's swing and one for each line that follows it.
    ASSERT_EQ(a.PauseLengths(), std::vector<Millis>(1 + lineCount, 2000));
    // The last pause, counted from 0, holds the swing and all the lines after it; the extra row
    // proves that nothing else was printed.
    EXPECT_EQ(a.PauseRows(lineCount, 1, static_cast<int>(lineCount) + 2), expected);
    EXPECT_EQ(p.health, c.healthAfter);
    EXPECT_EQ(a.Row(1), " The chimaera growls, angry from the sudden attack.");
}

INSTANTIATE_TEST_SUITE_P(
    Equipment, ChimaeraBlowAgainstArmor,
    ::testing::Values(AbsorbCase{"PlateAndShieldBlow1", 3, 1, 9, 1, {kDeflected, kBlocked}, 100},
                      AbsorbCase{"PlateAndShieldBlow9", 3, 1, 9, 9, {kDeflected, kBlocked}, 100},
                      AbsorbCase{"PlateAndShieldBlow10", 3, 1, 9, 10, {Attacked(1)}, 99},
                      AbsorbCase{"PlateAndShieldBlow13", 3, 1, 9, 13, {Attacked(4)}, 96},
                      AbsorbCase{"ShieldAloneBlow2", 0, 1, 2, 2, {kBlocked}, 100},
                      AbsorbCase{"ShieldAloneBlow3", 0, 1, 2, 3, {Attacked(1)}, 99},
                      AbsorbCase{"LeatherAloneBlow1", 1, 3, 1, 1, {kDeflected}, 100},
                      AbsorbCase{"NothingWornBlow1", 0, 3, 0, 1, {Attacked(1)}, 99}),
    [](const auto& info) { return std::string(info.param.name); });

// The hotkeys for the inventory and the equip menus work elsewhere but count as unknown here, as
// the choices offer equipping by number.
TEST(FightMenu, UnknownKeysPrintTheTwoLinesAgainBelowWithoutClearing) {
    ArenaGame a;
    a.rolls.Queue({RollFor(2, 4, 1)});
    a.terminal.Type("xiE").Press(Key::Extended(scan::F1));

    const ArenaGame::End end = a.Play(Scene::Fight);

    EXPECT_FALSE(end.run.exited);
    Lines expected{kEntrance, " An undead human from a previous fight stumbles towards you."};
    // One pair on entry and one for each of the four keys. With the two entrance lines they fill
    // rows 1 to 12, and row 13 is blank.
    for (int pair = 0; pair < 5; ++pair) expected.insert(expected.end(), {kMenuQuestion, kMenuChoices});
    expected.push_back("");
    EXPECT_EQ(a.Rows(1, 13), expected);
    EXPECT_EQ(a.Row(23), StatusRow(100, 100));
    EXPECT_EQ(a.game.adversary.health, 42.0f);
    EXPECT_EQ(a.rolls.Seeds(), 1);
}

// Runs the menu alone, so that the stage a key names is seen without being played.
TEST(FightMenu, MenuKeysLeadToTheirStages) {
    const struct {
        std::string key;
        std::optional<Scene> next;
    } cases[] = {
        {screens::kAttack, Scene::PlayerAttack}, {screens::kRunAway, Scene::Run}, {"\x1b", std::nullopt}};
    for (const auto& c : cases) {
        ArenaGame a;
        a.Face(AdversaryKind::Chimaera);
        a.terminal.Type(c.key);
        RunEnd how;
        EXPECT_EQ(a.Stage(FightMenu, &how), c.next) << c.key;
        EXPECT_EQ(how.exited, !c.next) << c.key;
        // A key the menu knows leaves at once, without printing the two lines a second time.
        EXPECT_EQ(a.Rows(1, 3), (Lines{kMenuQuestion, kMenuChoices, ""})) << c.key;
    }
}

// Changing equipment costs no turn: after the equip screens neither side has lost health, and no
// seeding has followed the one at the entrance.
TEST(FightMenu, EquipLeavesOnlyTheTwoLinesOnABlankScreenAndNoBlow) {
    ArenaGame a;
    a.rolls.Queue({RollFor(1, 4, 1)});
    a.terminal.Type(screens::kFightEquip + screens::kEquipAnswersAsAtStart);

    const ArenaGame::End end = a.Play(Scene::Fight);

    EXPECT_FALSE(end.run.exited);
    EXPECT_EQ(a.Rows(1, 3), (Lines{kMenuQuestion, kMenuChoices, ""}));
    // The equip screens wiped the status row, and returning to the menu does not draw it again.
    EXPECT_EQ(a.Row(23), "");
    EXPECT_EQ(a.game.adversary.health, 13.0f);
    EXPECT_EQ(a.player().health, 100);
    EXPECT_EQ(a.rolls.Seeds(), 1);
}

TEST(FightMenu, WeaponChosenInTheFightStrikesTheNextBlow) {
    ArenaGame a;
    a.player().itemCount[item::LongSword] = 1;
    a.Face(AdversaryKind::TwoHeadedDragon);
    // A roll of 0 gives the weapon's least damage, which is 6 for the long sword but 1 for the
    // dagger, so the swing's line shows which of them struck.
    a.rolls.Queue({0.0f, RollFor(1, 39, 1)});
    // The number to type depends on which weapons are owned, so it is worked out from the list of
    // both.
    const int longSword = screens::WeaponNumber(item::LongSword, {item::Dagger, item::LongSword});
    a.terminal.Type(screens::kFightEquip + screens::NoArmourWeaponNoShield(longSword) + screens::kAttack);

    a.Play(Scene::FightMenu);

    EXPECT_EQ(a.player().weapon, EquipCodeOf(item::LongSword));
    ASSERT_FALSE(a.terminal.Pauses().empty());
    EXPECT_EQ(a.PauseRows(0, 1, 1), Lines{Swing(6)});
    EXPECT_EQ(a.game.adversary.health, 115.0f - 6.0f);
}

// No rolls are queued here: the games differ only in their time of day, which must be enough to
// bring out different adversaries.
TEST(Fight, AllFourAdversariesAppearOverManyFights) {
    constexpr int kFights = 500;
    // Kinds count from 1, so element 0 stays unused.
    int seen[kAdversaryKinds + 1] = {};
    for (int fight = 0; fight < kFights; ++fight) {
        ArenaGame a;
        // A hundredth of a second apart, as the time of day goes.
        a.clock.SetTimeOfDay(9ULL * 3600 * 1'000'000'000ULL +
                             static_cast<std::uint64_t>(fight) * 10'000'000ULL);
        ASSERT_EQ(a.Stage(Fight), Scene::FightMenu);
        const float kind = a.game.adversary.kind;
        // The kind is held as a float; it has to be whole and from 1 to 4 before it can serve as
        // an index below.
        ASSERT_EQ(kind, std::floor(kind));
        ASSERT_GE(kind, 1.0f);
        ASSERT_LE(kind, 4.0f);
        ++seen[static_cast<int>(kind)];
        ASSERT_EQ(a.game.adversary.health, AdversaryRowOf(kind).startingHealth);
    }
    for (int kind = 1; kind <= kAdversaryKinds; ++kind) {
        // Even shares would be 125 of the 500 fights. The limits of 75 and 175 leave room for
        // chance but catch a kind that is rare or favoured.
        EXPECT_GT(seen[kind], kFights * 15 / 100) << "kind " << kind;
        EXPECT_LT(seen[kind], kFights * 35 / 100) << "kind " << kind;
    }
}

}  // namespace
}  // namespace arenatown::testing
