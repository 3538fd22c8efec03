/*
 * Checks that AddGold adds the amount to the player's gold and holds the sum at 32767 instead of
 * letting the sixteen-bit field wrap.
 */
#include "game/player.h"

#include <gtest/gtest.h>

namespace arenatown {
namespace {

TEST(AddGold, AddsUpToTheLargestSixteenBitValueAndStopsThere) {
    struct Case {
        int start;
        int amount;
        int expected;
    };
    // 32700 + 67 lands exactly on the limit, and 68 is the first amount past it.
    const Case cases[] = {
        {100, 99, 199}, {32700, 67, 32767}, {32700, 68, 32767}, {32767, 300, 32767}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        Player player;
        player.gold = static_cast<std::int16_t>(c.start);
        AddGold(player, c.amount);
        EXPECT_EQ(player.gold, c.expected) << c.start << " + " << c.amount;
    }
}

}  // namespace
}  // namespace arenatown
