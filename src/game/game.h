#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"
#include "game/items.h"
#include "game/player.h"

namespace arenatown {

// What the equip menus remember from one call to the next.
struct EquipMenuState {
    // Each armour, in the catalogue's order: 1 once it has been listed.
    std::array<float, kArmorCount> armorOffered{};
    // Indexed by weapon code from 1: its position when last listed, 0 if never.
    std::array<float, kWeaponCount + 1> weaponMenuNumber{};
    float weaponMenuCounter = 0;
};

// The one adversary of the fight in progress.
struct Adversary {
    float kind = 0;  // AdversaryKind 1 to 4
    float health = 0;
    float hit = 0;  // the damage of its blow
};

// The state the scenes share.
struct Game {
    explicit Game(Console& c) : console(c) {}

    Console& console;
    Player player;
    EquipMenuState equipMenus;
    Adversary adversary;
    // The number typed at the armory's list, read again by its confirmation.
    std::int16_t itemChoice = 0;
};

}  // namespace arenatown
