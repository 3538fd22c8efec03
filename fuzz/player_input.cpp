/*
 * Turns fuzz bytes into timed keys and rolls in one pass, where a marker byte takes the byte after
 * it as its argument and each other byte is a key. A delay is held until the next key uses it, so
 * rolls in between leave it alone.
 */
#include "player_input.h"

#include <cstddef>

#include "console/random_source.h"

namespace arenatown::fuzz {

namespace {

constexpr Millis kNextKeyDelay = 1;
constexpr Millis kDelayUnit = 10;

}  // namespace

float RollOf(std::uint8_t byte) {
    // The byte in each of the three bytes of a 24-bit value spreads 0 to 255
    // evenly over the whole range, its ends included.
    const std::uint32_t bits = std::uint32_t{byte} * 0x010101u;
    return UnitFromBits(bits);
}

PlayerInput ReadPlayerInput(std::span<const std::uint8_t> bytes) {
    PlayerInput input;
    Millis delay = kNextKeyDelay;
    // Resetting here makes a delay count for one key only: 0xFF 5 'a' 'b' gives a after 50 ms and
    // b after 1 ms.
    const auto push = [&](Key key) {
        input.keys.push_back(TimedKey{key, delay});
        delay = kNextKeyDelay;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        const bool hasArgument = i + 1 < bytes.size();
        switch (byte) {
            case marker::Extended:
                // The increment consumes the argument, so a scan code of 0xFF is not read again as
                // a marker.
                if (hasArgument) push(Key::Extended(bytes[++i]));
                break;
            case marker::Roll:
                if (hasArgument) input.rolls.push_back(RollOf(bytes[++i]));
                break;
            case marker::Delay:
                if (hasArgument) delay = Millis{bytes[++i]} * kDelayUnit;
                break;
            default:
                push(Key::Char(static_cast<char>(byte)));
                break;
        }
    }
    return input;
}

}  // namespace arenatown::fuzz
