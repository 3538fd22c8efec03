#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace arenatown {

// An item's number in the armory price list, 1 to 13; it also orders the
// inventory report.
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

constexpr ItemId First = Dagger;
constexpr ItemId Last = PlateArmor;
}  // namespace item

enum class ItemKind { Weapon, Shield, Armor };

struct ItemRow {
    ItemKind kind;
    std::string_view listLine;  // printed unchanged in the armory price list
    int price;
    int repeatPrice;  // charged for a further copy of an owned item; shown nowhere
    std::string_view inventoryLabel;
    float equipCode;  // the value of `weapon`, `shield` or `armor` (by kind) while equipped
};

// Row i - 1 belongs to ItemId i.
inline constexpr std::array<ItemRow, 13> ItemCatalogue{{
    {ItemKind::Weapon, " 1) Dagger.................20 Gold", 20, 5, "Dagger(s)................1-5 damage", 1},
    {ItemKind::Weapon, " 2) Short Sword............40 Gold", 40, 15, "Short Sword(s)...........3-15 damage",
     2},
    {ItemKind::Weapon, " 3) Long Sword.............70 Gold", 70, 30, "Long Sword(s)............6-30 damage",
     3},
    {ItemKind::Weapon, " 4) Mace...................95 Gold", 95, 20, "Mace(s)..................4-20 damage",
     4},
    {ItemKind::Weapon, " 5) Morningstar...........125 Gold", 125, 25, "Morningstar(s)...........5-25 damage",
     5},
    {ItemKind::Weapon, " 6) Great Sword...........250 Gold", 250, 50, "Great Sword(s)...........10-50 damage",
     6},
    {ItemKind::Weapon, " 7) Battle Axe............155 Gold", 155, 35, "Battle Axe(s)............7-35 damage",
     7},
    {ItemKind::Weapon, " 8) Warhammer.............190 Gold", 190, 40, "Warhammer(s).............8-40 damage",
     8},
    {ItemKind::Shield, " 9) Wooden Shield..........20 Gold", 20, 20,
     "Wooden Shield(s).........+2 to armor rating", 1},
    {ItemKind::Shield, " 10) Spiked Shield.........30 Gold", 30, 30,
     "Spiked Shield(s).........+2 to armor rating;2-10 damage", 2},
    {ItemKind::Armor, " 11) Leather Armor.........50 Gold", 50, 10, "Leather Armor(s).........+1 armor", 1},
    {ItemKind::Armor, " 12) Chain Armor..........125 Gold", 125, 25, "Chain Armor(s)...........+3 armor", 2},
    {ItemKind::Armor, " 13) Plate Armor..........300 Gold", 300, 60, "Plate Armor(s)...........+7 armor", 3},
}};

constexpr bool IsItemId(int id) { return id >= item::First && id <= item::Last; }

// The row of an ItemId from 1 to 13; any other id is a programming error.
const ItemRow& CatalogueRow(ItemId id);

// The line the inventory report prints for the current code; none for a code
// that has no row in its table, in which case nothing is printed.
std::optional<std::string_view> WeaponEquippedLine(float weapon);
std::optional<std::string_view> ArmorEquippedLine(float armor);
std::optional<std::string_view> ShieldEquippedLine(float shield);

}  // namespace arenatown
