#include <gtest/gtest.h>

#include "arena/adversary_table.h"
#include "arena/weapon_damage.h"

namespace arenatown {
namespace {

// Only the fight sets the adversary's kind and only the equip menus the
// weapon code; a code outside its table is a fault that must not read past it.
TEST(OutOfRangeDeathTest, CodesOutsideTheirTablesStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (float kind : {0.0f, 5.0f}) EXPECT_DEATH_IF_SUPPORTED((void)AdversaryRowOf(kind), "") << kind;
    for (float weapon : {0.0f, 9.0f}) EXPECT_DEATH_IF_SUPPORTED((void)WeaponDamageOf(weapon), "") << weapon;
    EXPECT_EQ(AdversaryRowOf(4).reward, 300);
    EXPECT_EQ(WeaponDamageOf(8).least, 8);
}

}  // namespace
}  // namespace arenatown
