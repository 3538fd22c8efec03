#pragma once

#include <array>
#include <cstdint>

namespace arenatown {

// Everything about the player that outlives a scene. Construction gives every
// field 0; start-up stores the initial values.
struct Player {
    std::int16_t gold = 0;
    std::int16_t health = 0;
    // Indexed by ItemId 1 to 13; element 0 is unused so that the index is the id.
    std::array<float, 14> itemCount{};
    float weapon = 0;  // ItemId of the equipped weapon, 1 to 8
    float armor = 0;   // 0 none, 1 leather, 2 chain, 3 plate
    float shield = 0;  // 1 wooden, 2 spiked, 3 none
    float armorRating = 0;
    float shieldSpikes = 0;
};

// Adds gold, keeping the total at 32767 instead of wrapping to a negative value.
void AddGold(Player& player, int amount);

}  // namespace arenatown
