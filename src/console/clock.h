#pragma once

#include <cstdint>

namespace arenatown {

// Milliseconds on a monotonic clock.
using Millis = std::int64_t;

// The machine's monotonic clock, which no pause moves.
Millis MonotonicNow();

// Time as the console sees it; tests substitute a virtual clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time, for pauses.
    virtual Millis Now() = 0;
    // Nanoseconds since midnight, local time, at the clock's full resolution.
    virtual std::uint64_t TimeOfDayNanos() = 0;
};

// The machine's clocks.
class SystemClock : public Clock {
public:
    Millis Now() override;
    std::uint64_t TimeOfDayNanos() override;
};

}  // namespace arenatown
