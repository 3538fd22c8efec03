#pragma once

#include <cassert>

#include "equipment/item_catalogue.h"

namespace arenatown {

// A weapon's blow is floor(Random * range) + least: every value from least to
// least + range - 1 is equally likely.
struct WeaponDamage {
    int range;
    int least;
};

// The damage of `weapon`, which only the equip menus set, and only to a
// weapon's code, which is its ItemId.
constexpr WeaponDamage WeaponDamageOf(float weapon) {
    assert(weapon >= 1 && weapon <= static_cast<float>(kWeaponCount));
    const ItemRow& row = CatalogueRow(static_cast<ItemId>(weapon));
    return {row.most - row.least + 1, row.least};
}

}  // namespace arenatown
