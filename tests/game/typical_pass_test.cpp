#include <gtest/gtest.h>

#include "screens.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// The whole round a new player makes: colour, the armory, the equip menus,
// a fight won in two exchanges, and the hospital for the health it cost.
TEST(TypicalPass, BuyEquipFightAndHeal) {
    TestGame t;
    QueueLongSwordBeatsChimaera(t.rolls);
    t.terminal
        .Type("y ")  // colour, then past the instructions
        .Type(
            "11"
            "3\r" +
            screens::kLeaveArmory)  // store front, list: the long sword, back to town
        .Type("en2n")               // no armour, the long sword, no shield
        .Type("211")                // street, booth, fight
        .Type("11")                 // attack twice
        .Type(
            "21"
            "5\r");  // hospital, heal the 5 points

    const RunEnd end = t.Play();

    ASSERT_FALSE(end.exited);
    EXPECT_TRUE(t.rolls.AllUsed());
    EXPECT_EQ(t.Row(1), screens::kStreetRow1);
    EXPECT_EQ(t.Row(23), StatusRow(100 - 70 + 20 - 5, 100));
    EXPECT_EQ(t.player().itemCount[3], 1.0f);
    EXPECT_EQ(t.player().weapon, 3.0f);
    EXPECT_EQ(t.console.screen().At(1, 1).attribute, MakeAttribute(7, 1, false));
}

}  // namespace
}  // namespace arenatown::testing
