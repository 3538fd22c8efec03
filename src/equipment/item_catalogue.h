#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/item_id.h"
#include "game/player.h"

namespace arenatown {

enum class ItemKind { Weapon, Shield, Armor };

struct ItemRow {
    ItemKind kind;
    // As the list line, the label and the armour and weapon menus write it.
    std::string_view name;
    std::string_view listLine;  // printed unchanged in the armory price list
    int price;
    int repeatPrice;  // charged for a further copy of an owned item; shown nowhere
    std::string_view inventoryLabel;
    float equipCode;  // the value of `weapon`, `shield` or `armor` (by kind) while equipped
};

// Row i - 1 belongs to ItemId i.
inline constexpr std::array<ItemRow, 13> ItemCatalogue{{
    {ItemKind::Weapon, "Dagger", " 1) Dagger.................20 Gold", 20, 5,
     "Dagger(s)................1-5 damage", 1},
    {ItemKind::Weapon, "Short Sword", " 2) Short Sword............40 Gold", 40, 15,
     "Short Sword(s)...........3-15 damage", 2},
    {ItemKind::Weapon, "Long Sword", " 3) Long Sword.............70 Gold", 70, 30,
     "Long Sword(s)............6-30 damage", 3},
    {ItemKind::Weapon, "Mace", " 4) Mace...................95 Gold", 95, 20,
     "Mace(s)..................4-20 damage", 4},
    {ItemKind::Weapon, "Morningstar", " 5) Morningstar...........125 Gold", 125, 25,
     "Morningstar(s)...........5-25 damage", 5},
    {ItemKind::Weapon, "Great Sword", " 6) Great Sword...........250 Gold", 250, 50,
     "Great Sword(s)...........10-50 damage", 6},
    {ItemKind::Weapon, "Battle Axe", " 7) Battle Axe............155 Gold", 155, 35,
     "Battle Axe(s)............7-35 damage", 7},
    {ItemKind::Weapon, "Warhammer", " 8) Warhammer.............190 Gold", 190, 40,
     "Warhammer(s).............8-40 damage", 8},
    {ItemKind::Shield, "Wooden Shield", " 9) Wooden Shield..........20 Gold", 20, 20,
     "Wooden Shield(s).........+2 to armor rating", 1},
    {ItemKind::Shield, "Spiked Shield", " 10) Spiked Shield.........30 Gold", 30, 30,
     "Spiked Shield(s).........+2 to armor rating;2-10 damage", 2},
    {ItemKind::Armor, "Leather Armor", " 11) Leather Armor.........50 Gold", 50, 10,
     "Leather Armor(s).........+1 armor", 1},
    {ItemKind::Armor, "Chain Armor", " 12) Chain Armor..........125 Gold", 125, 25,
     "Chain Armor(s)...........+3 armor", 2},
    {ItemKind::Armor, "Plate Armor", " 13) Plate Armor..........300 Gold", 300, 60,
     "Plate Armor(s)...........+7 armor", 3},
}};

// The row of an ItemId from 1 to 13; any other id is a programming error.
constexpr const ItemRow& CatalogueRow(ItemId id) {
    assert(IsItemId(id));
    return ItemCatalogue[static_cast<std::size_t>(id - item::First)];
}

// The value of `weapon`, `shield` or `armor` while the item is equipped.
constexpr float EquipCodeOf(ItemId id) { return CatalogueRow(id).equipCode; }

// The weapons are the first items, and a weapon's code is its ItemId: the
// weapon menu and the damage table are indexed by it.
inline constexpr int kWeaponCount = 8;

static_assert(
    [] {
        for (ItemId id = item::First; id <= item::Last; ++id) {
            const ItemRow& row = CatalogueRow(id);
            const bool weapon = id <= kWeaponCount;
            if ((row.kind == ItemKind::Weapon) != weapon) return false;
            if (weapon && row.equipCode != static_cast<float>(id)) return false;
            if (row.kind == ItemKind::Armor && row.equipCode == kNoArmor) return false;
            if (row.kind == ItemKind::Shield && row.equipCode == kNoShield) return false;
        }
        return true;
    }(),
    "weapons first, coded by their ItemId, and no item coded as none");

// The line the inventory report prints for the current code; none for a code
// that has no row in its table, in which case nothing is printed.
std::optional<std::string_view> WeaponEquippedLine(float weapon);
std::optional<std::string_view> ArmorEquippedLine(float armor);
std::optional<std::string_view> ShieldEquippedLine(float shield);

}  // namespace arenatown
