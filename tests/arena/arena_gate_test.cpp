/*
 * Tests the sign-up booth outside the arena: what it draws, where its keys lead, and how it waits
 * after the inventory or equip screens. Keys are typed into a scripted terminal before the scene
 * starts. Play follows the arena's scenes until the script runs out or the game leaves, while
 * Stage runs the booth alone and gives the scene it names. The last test goes through the game's
 * whole scene table instead, to show that the booth is joined to the fight.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "arena_game.h"
#include "console/key.h"
#include "screens.h"

namespace arenatown::testing {
namespace {

using Lines = std::vector<std::string>;

// The empty last line makes the comparison also prove that row 4 is blank.
const Lines kBooth = {" You hear cheers and piercing screams as you walk up to the sign-up booth.",
                      " What do you want to do?", " 1) Fight  2) Leave", ""};

// Looks at the status row too, so a screen that still shows gold and health does not count as
// blank.
bool ScreenIsBlank(const ArenaGame& a) {
    for (int row = 1; row <= kRows; ++row)
        if (!a.Row(row).empty()) return false;
    return true;
}

TEST(ArenaGate, DrawsTheBoothAndIgnoresOtherKeys) {
    ArenaGame a;
    a.terminal.Type("x" + screens::UnlistedDigits(kArenaGateMenu) + " ")
        .Press(Key::Extended(scan::F1))
        .Press(Key::Extended(scan::Up));

    const ArenaGame::End end = a.Play(Scene::ArenaGate);

    EXPECT_FALSE(end.run.exited);
    // No exit and no scene left for: the booth is still waiting, with the script used up.
    EXPECT_FALSE(end.left);
    EXPECT_EQ(a.Rows(1, 4), kBooth);
    EXPECT_EQ(a.Row(23), StatusRow(100, 100));
    // The ignored keys were taken and dropped, not left for a later scene to find.
    EXPECT_EQ(a.console.QueuedKeys(), 0u);
}

struct GateCase {
    const char* name;
    std::string keys;
    std::optional<Scene> next;  // none: the program ends
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateKeys : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateKeys, LeadWhereTheyShould) {
    const GateCase& c = GetParam();
    ArenaGame a;
    a.terminal.Type(c.keys);
    RunEnd how;
    EXPECT_EQ(a.Stage(ArenaGate, &how), c.next);
    // Stage gives no scene both when the program ends and when the script runs out, so only this
    // check tells Escape from a booth still waiting.
    EXPECT_EQ(how.exited, !c.next);
}

INSTANTIATE_TEST_SUITE_P(Keys, GateKeys,
                         ::testing::Values(GateCase{"Leave", screens::kArenaGateToStreet, Scene::Street},
                                           GateCase{"Fight", screens::kArenaGateToFight, Scene::Fight},
                                           GateCase{"Escape", "\x1b", std::nullopt},
                                           GateCase{"IgnoredKeysThenFight",
                                                    "x" + screens::UnlistedDigits(kArenaGateMenu) + "a" +
                                                        screens::kArenaGateToFight,
                                                    Scene::Fight},
                                           GateCase{"EscapeClosingTheInventory", screens::kInventory + "\x1b",
                                                    std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SubroutineCase {
    const char* name;
    std::string keys;  // the hotkey and the keys the subroutine takes
};

void PrintTo(const SubroutineCase& c, std::ostream* os) { *os << c.name; }

class AfterASubroutine : public ::testing::TestWithParam<SubroutineCase> {};

// Covers both halves of the wait: with the subroutine's keys alone the screen stays blank, and
// with more keys the booth still answers.
TEST_P(AfterASubroutine, TheBoothWaitsOnABlankScreenWithItsKeys) {
    const SubroutineCase& c = GetParam();
    {
        ArenaGame a;
        a.terminal.Type(c.keys);
        const ArenaGame::End end = a.Play(Scene::ArenaGate);
        EXPECT_FALSE(end.run.exited);
        EXPECT_TRUE(ScreenIsBlank(a));
    }
    // A fresh game for each way out, since a key that leads on ends the scene. The "x" before it
    // must be ignored on the blank screen as well.
    for (const auto& [key, next] : {std::pair{screens::kArenaGateToFight, Scene::Fight},
                                    std::pair{screens::kArenaGateToStreet, Scene::Street}}) {
        ArenaGame a;
        a.terminal.Type(c.keys).Type("x").Type(key);
        EXPECT_EQ(a.Stage(ArenaGate), next) << key;
    }
}

// The inventory report closes on any key; the equip menus keep the dagger,
// the only thing owned.
INSTANTIATE_TEST_SUITE_P(Subroutines, AfterASubroutine,
                         ::testing::Values(SubroutineCase{"Inventory", screens::kInventory + "x"},
                                           SubroutineCase{"InventoryUpper", "Ix"},
                                           SubroutineCase{"Equip", screens::kEquipAsAtStart},
                                           SubroutineCase{"EquipUpper",
                                                          "E" + screens::kEquipAnswersAsAtStart}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArenaGate, FightIsReachedThroughTheGamesSceneTable) {
    TestGame t;
    t.StartingPlayer();
    // The third of the four kinds, counted from 1: the victorious man, whose line is expected on
    // row 2.
    t.rolls.Queue({RollFor(3, 4, 1)});
    t.terminal.Type(screens::kArenaGateToFight);

    const RunEnd end = t.PlayFrom(Scene::ArenaGate);

    EXPECT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " You walk in the arena and the crowd cheers deafeningly.");
    EXPECT_EQ(t.Row(2), " The victorious man that fought before you has been pitted against you.");
    EXPECT_EQ(t.Row(3), kMenuQuestion);
    EXPECT_EQ(t.Row(4), kMenuChoices);
}

}  // namespace
}  // namespace arenatown::testing
