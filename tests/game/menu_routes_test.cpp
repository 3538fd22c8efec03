#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "arena/arena_gate.h"
#include "arena/fight.h"
#include "equipment/armory.h"
#include "equipment/equip_menus.h"
#include "town/blood_bank.h"
#include "town/hospital.h"
#include "town/store_front.h"
#include "town/street.h"
#include "town/town.h"

namespace arenatown {
namespace {

// Which key of which menu leads where, written out from the game's rules
// rather than read from the declarations: the one place the tests name the
// menus' keys by hand. Every other test finds its way by the declarations
// (screens.h), so a choice declared under the wrong key fails here and
// nowhere else. A choice added to a menu needs no row here to pass.
struct Route {
    const char* name;
    const MenuScreen& menu;
    char key;
    Scene next;
    Subroutine first = nullptr;  // run on the way, or in place of moving on
    friend void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }
};

const Route kRoutes[] = {
    {"TownArmory", kTownMenu, '1', Scene::StoreFront},
    {"TownNorth", kTownMenu, '2', Scene::Street},
    {"StoreBuy", kStoreFrontMenu, '1', Scene::ArmoryList},
    {"StoreExit", kStoreFrontMenu, '2', Scene::Town},
    {"ConfirmYes", kArmoryConfirmMenu, '1', Scene::ArmoryList, BuyAnotherCopy},
    {"ConfirmNo", kArmoryConfirmMenu, '2', Scene::ArmoryList},
    {"StreetArena", kStreetMenu, '1', Scene::ArenaGate},
    {"StreetHospital", kStreetMenu, '2', Scene::Hospital},
    {"StreetBloodBank", kStreetMenu, '3', Scene::BloodBank},
    {"StreetSouth", kStreetMenu, '4', Scene::Town},
    {"BloodBankDonate", kBloodBankMenu, '1', Scene::DonationPrompt},
    {"BloodBankLeave", kBloodBankMenu, '2', Scene::Street},
    {"HospitalHeal", kHospitalMenu, '1', Scene::HealingPrompt},
    {"HospitalLeave", kHospitalMenu, '2', Scene::Street},
    {"BoothFight", kArenaGateMenu, '1', Scene::Fight},
    {"BoothLeave", kArenaGateMenu, '2', Scene::Street},
    {"FightAttack", kFightMenu, '1', Scene::PlayerAttack},
    {"FightRun", kFightMenu, '3', Scene::Run},
};

class MenuRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(MenuRoutes, AreDeclaredAsTheRulesGiveThem) {
    const Route& route = GetParam();
    const MenuChoice* choice = route.menu.Find(std::string(1, route.key));
    ASSERT_NE(choice, nullptr) << "key " << route.key << " is not declared";
    EXPECT_EQ(choice->does, MenuChoice::Does::GoTo);
    EXPECT_EQ(choice->next, route.next);
    EXPECT_EQ(choice->first, route.first);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuRoutes, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The fight's Equip choice runs the equip menus and stays in the fight.
TEST(MenuRoutes, FightEquipRunsTheEquipMenus) {
    const MenuChoice* choice = kFightMenu.Find("2");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->does, MenuChoice::Does::Runs);
    EXPECT_EQ(choice->first, EquipMenus);
}

}  // namespace
}  // namespace arenatown
