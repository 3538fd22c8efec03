#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "arena/arena_gate.h"
#include "arena/fight.h"
#include "equipment/armory.h"
#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "equipment/item_catalogue.h"
#include "town/blood_bank.h"
#include "town/hospital.h"
#include "town/store_front.h"
#include "town/street.h"
#include "town/town.h"

// The screens as tests find their way by them, each named once: a menu by
// the text its declaration gives it, the armory by the catalogue's facts.
// A test of a screen's own layout writes its text out instead, and the
// golden transcripts hold every screen as a player sees it.
namespace arenatown::screens {

namespace detail {
// The first row of a text that runs on past it, trailing blanks dropped.
constexpr std::string_view FirstRow(std::string_view text) {
    text = text.substr(0, 80);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
}  // namespace detail

// The first digit a menu does not list: a key that means nothing there.
constexpr char UnlistedDigit(const MenuScreen& menu) {
    for (char digit = '1'; digit <= '9'; ++digit)
        if (menu.Find(std::string_view(&digit, 1)) == nullptr) return digit;
    return '0';
}

// The key of the menu's choice that leads to `next` (with nothing run on the
// way, where two choices lead there), as its declaration gives it.
constexpr char KeyOf(const MenuScreen& menu, Scene next) {
    for (bool direct : {true, false})
        for (std::size_t i = 0; i < menu.count; ++i)
            if (const MenuChoice& choice = menu.choices[i];
                choice.does == MenuChoice::Does::GoTo && choice.next == next && (!direct || !choice.first))
                return choice.key;
    throw std::logic_error("no choice of the menu leads to that scene");
}

// The key of the menu's choice that runs `subroutine`.
constexpr char KeyOf(const MenuScreen& menu, Subroutine subroutine) {
    for (std::size_t i = 0; i < menu.count; ++i)
        if (menu.choices[i].first == subroutine) return menu.choices[i].key;
    throw std::logic_error("no choice of the menu runs that subroutine");
}

template <typename Where>
std::string KeyTo(const MenuScreen& menu, Where where) {
    return std::string(1, KeyOf(menu, where));
}

// An item bought at the armory's list: its number there, and Enter.
inline std::string Buy(ItemId id) { return std::to_string(id) + "\r"; }

// The number the weapon menu gives `weapon` when the player owns `owned`
// (the weapon among them): it numbers only what is owned, in the list's order.
inline int WeaponNumber(ItemId weapon, std::initializer_list<ItemId> owned) {
    int number = 0;
    for (ItemId id : owned) number += CatalogueRow(id).kind == ItemKind::Weapon && id <= weapon ? 1 : 0;
    return number;
}

// Takes off the armour or the shield at its equip menu.
inline const std::string kNone = "n";

// The key of the weapon menu for `weapon` when the player owns `owned`.
inline std::string WeaponKey(ItemId weapon, std::initializer_list<ItemId> owned) {
    return std::to_string(WeaponNumber(weapon, owned));
}

// The answers to the three equip menus, once opened: no armour, the weapon
// numbered `weaponNumber`, no shield.
inline std::string NoArmourWeaponNoShield(int weaponNumber) {
    return kNone + std::to_string(weaponNumber) + kNone;
}

// Every digit a menu does not list.
inline std::string UnlistedDigits(const MenuScreen& menu) {
    std::string digits;
    for (char digit : std::string_view("0123456789"))
        if (menu.Find(std::string_view(&digit, 1)) == nullptr) digits += digit;
    return digits;
}

inline const std::string kColourQuestion = " Do you want this game in color?";
inline const std::string kInstructionsFirst =
    " This is an adventure game.  Press escape at almost any time to exit.";
inline const std::string kInstructionsLast = " Press any key to continue.";
inline const std::string kTown{kTownMenu.description};
inline const std::string kTownChoices{kTownMenu.choicesLine};
inline const std::string kStoreFront{kStoreFrontMenu.description};
inline const std::string kStreetRow1{detail::FirstRow(kStreetMenu.description)};
inline const std::string kStreetChoices{kStreetMenu.choicesLine};
inline const std::string kStreetUnlistedDigit(1, UnlistedDigit(kStreetMenu));
inline const std::string kBloodBank{kBloodBankMenu.description};
inline const std::string kBloodBankChoices{kBloodBankMenu.choicesLine};
inline const std::string kHospital{kHospitalMenu.description};
inline const std::string kArenaGate{kArenaGateMenu.description};
inline const std::string kArenaGateChoices{kArenaGateMenu.choicesLine};
inline const std::string kFightQuestion{kFightMenu.question};
inline const std::string kFightChoices{kFightMenu.choicesLine};

// The armory: its list's first line, the row of its prompt under the list
// and the keys that leave it.
inline const std::string kListFirst = ListLine(item::First);
inline constexpr int kArmoryPromptRow = arenatown::kArmoryPromptRow;
inline const std::string kChooseNumber = " Choose a number? ";
inline const std::string kLeaveArmory = std::to_string(kExitStoreChoice) + "\r";

// Start-up's answers: the colour question ("n" or "y"), then any key past the
// instructions, which leaves the player in the town.
inline const std::string kStartInMonochrome = "n ";
inline const std::string kStartInColour = "y ";

// The hotkeys, the same on every screen that has them.
inline const std::string kInventory = KeyTo(kTownMenu, InventoryReport);
inline const std::string kEquip = KeyTo(kTownMenu, EquipMenus);
// The equip menus' answers that keep what start-up gives (the dagger, no
// armour, no shield), and the menus opened and so answered.
inline const std::string kEquipAnswersAsAtStart =
    NoArmourWeaponNoShield(WeaponNumber(item::Dagger, {item::Dagger}));
inline const std::string kEquipAsAtStart = kEquip + kEquipAnswersAsAtStart;

// The fight menu's choices.
inline const std::string kAttack = KeyTo(kFightMenu, Scene::PlayerAttack);
inline const std::string kFightEquip = KeyTo(kFightMenu, EquipMenus);
inline const std::string kRunAway = KeyTo(kFightMenu, Scene::Run);

// Routes, each from the screen its name starts at to the screen it ends at,
// waiting there.
inline const std::string kTownToStoreFront = KeyTo(kTownMenu, Scene::StoreFront);
inline const std::string kStoreFrontToArmory = KeyTo(kStoreFrontMenu, Scene::ArmoryList);
inline const std::string kTownToArmory = kTownToStoreFront + kStoreFrontToArmory;
inline const std::string kTownToStreet = KeyTo(kTownMenu, Scene::Street);
inline const std::string kStoreFrontToTown = KeyTo(kStoreFrontMenu, Scene::Town);
inline const std::string kArmoryToStreet = kLeaveArmory + kTownToStreet;
inline const std::string kStreetToTown = KeyTo(kStreetMenu, Scene::Town);
inline const std::string kStreetToArenaGate = KeyTo(kStreetMenu, Scene::ArenaGate);
inline const std::string kArenaGateToFight = KeyTo(kArenaGateMenu, Scene::Fight);
inline const std::string kStreetToFight = kStreetToArenaGate + kArenaGateToFight;
inline const std::string kArenaGateToStreet = KeyTo(kArenaGateMenu, Scene::Street);
inline const std::string kStreetToHospital = KeyTo(kStreetMenu, Scene::Hospital);
inline const std::string kStreetToBloodBank = KeyTo(kStreetMenu, Scene::BloodBank);
inline const std::string kHospitalToHealing = KeyTo(kHospitalMenu, Scene::HealingPrompt);
inline const std::string kHospitalToStreet = KeyTo(kHospitalMenu, Scene::Street);
inline const std::string kBloodBankToDonation = KeyTo(kBloodBankMenu, Scene::DonationPrompt);
inline const std::string kBloodBankToStreet = KeyTo(kBloodBankMenu, Scene::Street);
// At the armory's question "You already have this item.  Buy anyway?".
inline const std::string kBuyAnyway = KeyTo(kArmoryConfirmMenu, BuyAnotherCopy);
inline const std::string kDontBuy = KeyTo(kArmoryConfirmMenu, Scene::ArmoryList);

}  // namespace arenatown::screens
