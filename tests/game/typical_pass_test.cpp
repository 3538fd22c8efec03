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
    const int longSword = screens::WeaponNumber(item::LongSword, {item::Dagger, item::LongSword});
    t.terminal.Type(screens::kStartInColour)
        .Type(screens::kTownToArmory + screens::Buy(item::LongSword) + screens::kLeaveArmory)
        .Type(screens::kEquip + screens::NoArmourWeaponNoShield(longSword))
        .Type(screens::kTownToStreet + screens::kStreetToFight)
        .Type(screens::kAttack + screens::kAttack)
        .Type(screens::kStreetToHospital + screens::kHospitalToHealing + "5\r");  // heal the 5 points

    const RunEnd end = t.Play();

    ASSERT_FALSE(end.exited);
    EXPECT_TRUE(t.rolls.AllUsed());
    EXPECT_EQ(t.Row(1), screens::kStreetRow1);
    EXPECT_EQ(t.Row(23), StatusRow(100 - 70 + 20 - 5, 100));
    EXPECT_EQ(t.player().itemCount[item::LongSword], 1.0f);
    EXPECT_EQ(t.player().weapon, EquipCodeOf(item::LongSword));
    EXPECT_EQ(t.console.screen().At(1, 1).attribute, MakeAttribute(7, 1, false));
}

}  // namespace
}  // namespace arenatown::testing
