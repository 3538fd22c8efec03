#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace arenatown {

// An item's number in the armory price list, from 1; it also orders the
// inventory report and indexes Player::itemCount. The ids the code names
// are below; the catalogue after them lists every item.
using ItemId = int;

namespace item {
constexpr ItemId Dagger = 1;
constexpr ItemId ShortSword = 2;
constexpr ItemId LongSword = 3;
constexpr ItemId Mace = 4;
constexpr ItemId Morningstar = 5;
constexpr ItemId GreatSword = 6;
constexpr ItemId BattleAxe = 7;
constexpr ItemId Warhammer = 8;
constexpr ItemId WoodenShield = 9;
constexpr ItemId SpikedShield = 10;
constexpr ItemId LeatherArmor = 11;
constexpr ItemId ChainArmor = 12;
constexpr ItemId PlateArmor = 13;

}  // namespace item

enum class ItemKind { Weapon, Shield, Armor };

// An item as the armory and the inventory show it. The effect text of its
// label is display text: the values a fight and the equip menus use are
// theirs (arena/weapon_damage.h, equipment/equip_menus.cpp), checked against
// it where they must agree.
struct ItemRow {
    ItemKind kind;
    // As the list line, the label and the armour and weapon menus write it.
    std::string_view name;
    int price;
    int repeatPrice;          // charged for a further copy of an owned item; shown nowhere
    float equipCode;          // the value of `weapon`, `shield` or `armor` (by kind) while equipped
    std::string_view effect;  // the label's text after its dots
};

// Row i - 1 belongs to ItemId i: the armory numbers its list in this order.
inline constexpr ItemRow kItemRows[] = {
    {ItemKind::Weapon, "Dagger", 20, 5, 1, "1-5 damage"},
    {ItemKind::Weapon, "Short Sword", 40, 15, 2, "3-15 damage"},
    {ItemKind::Weapon, "Long Sword", 70, 30, 3, "6-30 damage"},
    {ItemKind::Weapon, "Mace", 95, 20, 4, "4-20 damage"},
    {ItemKind::Weapon, "Morningstar", 125, 25, 5, "5-25 damage"},
    {ItemKind::Weapon, "Great Sword", 250, 50, 6, "10-50 damage"},
    {ItemKind::Weapon, "Battle Axe", 155, 35, 7, "7-35 damage"},
    {ItemKind::Weapon, "Warhammer", 190, 40, 8, "8-40 damage"},
    {ItemKind::Shield, "Wooden Shield", 20, 20, 1, "+2 to armor rating"},
    {ItemKind::Shield, "Spiked Shield", 30, 30, 2, "+2 to armor rating;2-10 damage"},
    {ItemKind::Armor, "Leather Armor", 50, 10, 1, "+1 armor"},
    {ItemKind::Armor, "Chain Armor", 125, 25, 2, "+3 armor"},
    {ItemKind::Armor, "Plate Armor", 300, 60, 3, "+7 armor"},
};

inline constexpr std::array<ItemRow, std::size(kItemRows)> ItemCatalogue = std::to_array(kItemRows);

namespace item {
constexpr int kCount = static_cast<int>(ItemCatalogue.size());
constexpr ItemId First = Dagger;
constexpr ItemId Last = First + kCount - 1;
}  // namespace item

constexpr bool IsItemId(int id) { return id >= item::First && id <= item::Last; }

// The row of an ItemId; any other id is a programming error.
constexpr const ItemRow& CatalogueRow(ItemId id) {
    assert(IsItemId(id));
    return ItemCatalogue[static_cast<std::size_t>(id - item::First)];
}

// The value of `weapon`, `shield` or `armor` while the item is equipped.
constexpr float EquipCodeOf(ItemId id) { return CatalogueRow(id).equipCode; }

constexpr int CountOf(ItemKind kind) {
    int count = 0;
    for (const ItemRow& row : ItemCatalogue) count += row.kind == kind ? 1 : 0;
    return count;
}

// The weapons are the first items, and a weapon's code is its ItemId: the
// weapon menu and the damage are indexed by it.
inline constexpr int kWeaponCount = CountOf(ItemKind::Weapon);
inline constexpr int kArmorCount = CountOf(ItemKind::Armor);

}  // namespace arenatown
