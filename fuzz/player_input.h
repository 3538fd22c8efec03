#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/clock.h"
#include "console/key.h"

namespace arenatown::fuzz {

// One key of a fuzz input and when it comes: `delay` milliseconds after the
// key before it (0: typed ahead, already waiting).
struct TimedKey {
    Key key;
    Millis delay;
};

// A fuzz input read as what a player does and what chance gives.
struct PlayerInput {
    std::vector<TimedKey> keys;
    // The values Random is to give, in turn.
    std::vector<float> rolls;
};

// Reads the bytes of a fuzz input, one item after another:
//   0x00 s   the key without a character whose scan code is s
//   0xFE r   a roll: the next value of Random stands for r out of 255
//   0xFF d   the next key comes d * 10 ms after the one before (0: typed ahead)
//   other    the key of that character code
// A key without its own delay comes 1 ms after the one before, so that the
// game presents a screen and waits before each key. A marker cut off by the
// end of the input is ignored.
PlayerInput ReadPlayerInput(std::span<const std::uint8_t> bytes);

// The roll a byte stands for: 0 gives 0 and 255 the largest value below 1.
float RollOf(std::uint8_t byte);

namespace marker {
inline constexpr std::uint8_t Extended = 0x00;
inline constexpr std::uint8_t Roll = 0xFE;
inline constexpr std::uint8_t Delay = 0xFF;
}  // namespace marker

}  // namespace arenatown::fuzz
