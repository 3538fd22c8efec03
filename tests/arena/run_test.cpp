/*
 * Plays the run-away scene with queued dice rolls and checks the next scene, the screen rows, the
 * pauses and the player's state. RunOutcome calls the scene function by itself through Stage,
 * while the FailedEscape tests use Play, so that a failed run goes on into the adversary's
 * counterattack. Rolls are queued in the order they are used: the escape roll first, then the
 * adversary's blow. The last test queues none and moves the clock instead, to see how the outcomes
 * spread.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "arena_game.h"
#include "equipment/item_catalogue.h"

namespace arenatown::testing {
namespace {

using Lines = std::vector<std::string>;

// The lines for escape rolls 1 and 2, the two that fail.
const std::string kTripped = " You tripped over a rock and fell on your face.";
const std::string kJumped = " Your adversary jumped right in front of you.";

// The double blanks around the number are part of the expected text, since rows are compared
// exactly.
std::string Attacked(int damage) {
    return " You are attacked by your adversary for  " + std::to_string(damage) + "  damage.";
}

struct OutcomeCase {
    int runRoll;
    const char* line;
    bool escapes;
};

// GoogleTest finds this by argument-dependent lookup, so a failure names the roll instead of
// dumping the struct's bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << "runRoll " << c.runRoll; }

class RunOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RunOutcome, PrintsItsLineOnAClearedScreenAndPausesTwoSeconds) {
    const OutcomeCase& c = GetParam();
    ArenaGame a;
    a.Face(AdversaryKind::UndeadHuman);
    a.game.adversary.health = 30;
    // A leftover line shows that the scene clears the screen: afterwards row 1 must hold the
    // outcome and row 2 must be blank.
    a.console.PrintLine(" left over from the fight menu");
    // Both rolls are queued in every case, but the blow of 7 is checked only when the run fails.
    a.rolls.Queue({RollFor(c.runRoll, 5, 1), RollFor(7, 18, 1)});

    const std::optional<Scene> next = a.Stage(arenatown::Run);

    EXPECT_EQ(next, c.escapes ? Scene::Street : Scene::CounterAttack);
    EXPECT_EQ(a.Rows(1, 2), (Lines{c.line, ""}));
    EXPECT_EQ(a.Row(23), StatusRow(100, 100));
    EXPECT_EQ(a.PauseLengths(), std::vector<Millis>{2000});
    EXPECT_EQ(a.rolls.Seeds(), 1);
    EXPECT_EQ(a.player().gold, 100);
    EXPECT_EQ(a.player().health, 100);
    EXPECT_EQ(a.game.adversary.health, 30.0f);
    // A failed run leaves its new blow in the adversary's hit, where the counterattack finds it;
    // nobody has lost health yet.
    if (!c.escapes) {
        EXPECT_EQ(a.game.adversary.hit, 7.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, RunOutcome,
    ::testing::Values(OutcomeCase{1, " You tripped over a rock and fell on your face.", false},
                      OutcomeCase{2, " Your adversary jumped right in front of you.", false},
                      OutcomeCase{3, " You run out of the arena as the crowd boos at your cowardess.", true},
                      OutcomeCase{4, " You walk away, glad that you are alive.", true},
                      OutcomeCase{5, " You dove through it's legs and barely made it out of the arena.",
                                  true}),
    [](const auto& info) { return "Roll" + std::to_string(info.param.runRoll); });

struct FailedEscapeCase {
    const char* name;
    float staleHit;  // whatever the last attack left in Adversary.hit
    float armor;
    float armorRating;
    int freshBlow;
    // The health lost: the whole blow without armor, and 7 - 1 = 6 in the case that wears some.
    int damage;
};

void PrintTo(const FailedEscapeCase& c, std::ostream* os) { *os << c.name; }

class FailedEscapeBlow : public ::testing::TestWithParam<FailedEscapeCase> {};

TEST_P(FailedEscapeBlow, TheAdversaryStrikesAFreshBlowOfItsOwnKind) {
    const FailedEscapeCase& c = GetParam();
    ArenaGame a;
    a.player().itemCount[item::LeatherArmor] = 1;
    a.player().armor = c.armor;
    a.player().armorRating = c.armorRating;
    a.Face(AdversaryKind::UndeadHuman);
    // A stale blow must not be used. In the dragon case 39 would leave the player at 61 health,
    // while the fresh 18 leaves 82.
    a.game.adversary.hit = c.staleHit;
    a.rolls.Queue({RollFor(2, 5, 1), RollFor(c.freshBlow, 18, 1)});

    const ArenaGame::End end = a.Play(Scene::Run);

    EXPECT_FALSE(end.run.exited);
    ASSERT_EQ(a.PauseLengths(), (std::vector<Millis>{2000, 2000}));
    // Both lines stand on the screen together, so the counterattack writes below the run's line
    // instead of clearing it.
    EXPECT_EQ(a.PauseRows(1, 1, 3), (Lines{kJumped, Attacked(c.damage), ""}));
    EXPECT_EQ(a.Rows(1, 4),
              (Lines{" The undead staggers backwards from your blow.", kMenuQuestion, kMenuChoices, ""}));
    EXPECT_EQ(a.Row(23), StatusRow(100, 100 - c.damage));
    EXPECT_EQ(a.player().health, 100 - c.damage);
    EXPECT_EQ(a.rolls.Seeds(), 2);
}

INSTANTIATE_TEST_SUITE_P(Blows, FailedEscapeBlow,
                         ::testing::Values(FailedEscapeCase{"NoAttackYet", 0, 0, 0, 7, 7},
                                           FailedEscapeCase{"DragonBlowFromAnEarlierFight", 39, 0, 0, 18, 18},
                                           FailedEscapeCase{"ArmorTakenOffOnce", 3, 1, 1, 7, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The blow of 5 takes exactly the 5 health left, so reaching zero already counts as death and ends
// the program. The gold stays untouched.
TEST(FailedEscape, CanKillThePlayer) {
    ArenaGame a;
    a.player().health = 5;
    a.Face(AdversaryKind::Chimaera);
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(5, 13, 1)});

    const ArenaGame::End end = a.Play(Scene::Run);

    EXPECT_TRUE(end.run.exited);
    EXPECT_EQ(a.Rows(1, 4), (Lines{kTripped, Attacked(5), " Alas, you have died.", ""}));
    EXPECT_EQ(a.player().health, 0);
    EXPECT_EQ(a.player().gold, 100);
}

// The shield stops the blow of 2 completely, so health stays at 100. The third roll is the spikes'
// 2, which uses up the adversary's 2 health, and gold rises from 100 to 120.
TEST(FailedEscape, SpikedShieldCanKillTheAdversaryForTheFullReward) {
    ArenaGame a;
    Player& p = a.player();
    p.itemCount[item::SpikedShield] = 1;
    p.shield = 2;
    p.armorRating = 2;
    p.shieldSpikes = 1;
    a.Face(AdversaryKind::Chimaera);
    a.game.adversary.health = 2;
    a.rolls.Queue({RollFor(1, 5, 1), RollFor(2, 13, 1), RollFor(2, 8, 2)});

    const ArenaGame::End end = a.Play(Scene::Run);

    EXPECT_EQ(end.left, Scene::Street);
    EXPECT_EQ(a.Rows(1, 4), (Lines{kTripped, " You blocked the attack with your shield.",
                                   " Using your spiked shield, you killed your adversary.", ""}));
    EXPECT_EQ(a.PauseLengths(), (std::vector<Millis>{2000, 2000, 1000}));
    EXPECT_EQ(p.gold, 120);
    EXPECT_EQ(p.health, 100);
}

TEST(Run, SucceedsAboutThreeTimesInFive) {
    constexpr int kTries = 500;
    int escapes = 0;
    std::set<std::string> lines;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        ArenaGame a;
        // Each attempt starts 10 milliseconds later in the day than the one before; the time is
        // all that differs between attempts.
        a.clock.SetTimeOfDay(15ULL * 3600 * 1'000'000'000ULL +
                             static_cast<std::uint64_t>(attempt) * 10'000'000ULL);
        a.Face(AdversaryKind::VictoriousMan);
        const std::optional<Scene> next = a.Stage(arenatown::Run);
        ASSERT_TRUE(next == Scene::Street || next == Scene::CounterAttack);
        if (next == Scene::Street) ++escapes;
        lines.insert(a.Row(1));
    }
    // Three in five of 500 is 300; the bounds of 225 and 375 leave wide room for chance.
    EXPECT_GT(escapes, kTries * 45 / 100);
    EXPECT_LT(escapes, kTries * 75 / 100);
    EXPECT_EQ(lines.size(), 5u);
}

}  // namespace
}  // namespace arenatown::testing
