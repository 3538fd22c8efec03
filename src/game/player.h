#pragma once

#include <array>
#include <cstdint>

#include "game/items.h"

namespace arenatown {

// Everything about the player that outlives a scene. Construction gives every
// field 0; start-up stores the initial values.
struct Player {
    std::int16_t gold = 0;
    std::int16_t health = 0;
    // Indexed by ItemId; element 0 is unused so that the index is the id.
    std::array<float, item::Last + 1> itemCount{};
    // The codes of what is equipped: the catalogue's equip codes, or the
    // codes below for none. A weapon's code is its ItemId.
    float weapon = 0;
    float armor = 0;
    float shield = 0;
    float armorRating = 0;
    float shieldSpikes = 0;
};

inline constexpr float kNoArmor = 0;
inline constexpr float kNoShield = 3;

// Adds gold, keeping the total at 32767 instead of wrapping to a negative value.
void AddGold(Player& player, int amount);

}  // namespace arenatown
