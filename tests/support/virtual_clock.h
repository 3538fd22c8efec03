#pragma once

#include "console/clock.h"

namespace arenatown::testing {

// A clock that moves only when told to: pauses take no real time.
class VirtualClock : public Clock {
public:
    Millis Now() override { return now_; }
    // The time of day starts at `startOfDay` and moves with the clock.
    std::uint64_t TimeOfDayNanos() override {
        return startOfDay_ + static_cast<std::uint64_t>(now_) * 1'000'000ULL;
    }
    void AdvanceTo(Millis when) {
        if (when > now_) now_ = when;
    }
    void Advance(Millis by) { now_ += by; }
    void SetTimeOfDay(std::uint64_t nanos) { startOfDay_ = nanos; }

private:
    Millis now_ = 0;
    std::uint64_t startOfDay_ = 12ULL * 3600 * 1'000'000'000ULL;
};

}  // namespace arenatown::testing
