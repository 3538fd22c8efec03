#pragma once

namespace arenatown {

// An item's number in the armory price list, 1 to 13; it also orders the
// inventory report and indexes Player::itemCount.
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

constexpr bool IsItemId(int id) { return id >= item::First && id <= item::Last; }

}  // namespace arenatown
