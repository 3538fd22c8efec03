/*
 * Sums gold as int and caps it before narrowing: 32760 plus 10 is stored as 32767.
 */
#include "game/player.h"

#include <algorithm>
#include <limits>

namespace arenatown {

void AddGold(Player& player, int amount) {
    const int total = player.gold + amount;
    player.gold = static_cast<std::int16_t>(std::min<int>(total, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace arenatown
