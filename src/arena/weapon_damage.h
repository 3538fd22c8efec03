#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "equipment/item_catalogue.h"

namespace arenatown {

// A weapon's blow is floor(Random * range) + least: every value from least to
// least + range - 1 is equally likely.
struct WeaponDamage {
    int range;
    int least;
};

// Indexed by weapon code 1 to 8; element 0 is unused so that the index is the code.
inline constexpr std::array<WeaponDamage, 9> WeaponDamageTable = {{
    {0, 0},
    {5, 1},    // dagger
    {13, 3},   // short sword
    {25, 6},   // long sword
    {17, 4},   // mace
    {21, 5},   // morningstar
    {41, 10},  // great sword
    {29, 7},   // battle axe
    {33, 8},   // warhammer
}};

static_assert(WeaponDamageTable.size() == kWeaponCount + 1, "a range for every weapon code");

// The damage of `weapon`, which only the equip menus set, and only to a code
// from 1 to 8.
constexpr const WeaponDamage& WeaponDamageOf(float weapon) {
    assert(weapon >= 1 && weapon < static_cast<float>(WeaponDamageTable.size()));
    return WeaponDamageTable[static_cast<std::size_t>(weapon)];
}

}  // namespace arenatown
