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

// Indexed by weapon code from 1; element 0 is unused so that the index is the code.
inline constexpr std::array<WeaponDamage, kWeaponCount + 1> WeaponDamageTable = {{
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

static_assert(
    [] {
        for (ItemId weapon = item::First; weapon <= kWeaponCount; ++weapon) {
            const WeaponDamage& damage = WeaponDamageTable[static_cast<std::size_t>(weapon)];
            const StatedFigures stated = FiguresOf(CatalogueRow(weapon).effect);
            if (damage.range < 1 || stated.first != damage.least ||
                stated.second != damage.least + damage.range - 1)
                return false;
        }
        return true;
    }(),
    "every weapon rolls the damage its inventory label states");

// The damage of `weapon`, which only the equip menus set, and only to a
// weapon's code.
constexpr const WeaponDamage& WeaponDamageOf(float weapon) {
    assert(weapon >= 1 && weapon < static_cast<float>(WeaponDamageTable.size()));
    return WeaponDamageTable[static_cast<std::size_t>(weapon)];
}

}  // namespace arenatown
