#pragma once

#include "console/clock.h"

namespace arenatown {

// The machine's clocks, with monotonic time that a terminal may move ahead:
// a pause a script has already typed past then ends at once.
class SkippingClock : public Clock {
public:
    Millis Now() override { return system_.Now() + skipped_; }
    std::uint64_t TimeOfDayNanos() override { return system_.TimeOfDayNanos(); }
    // Moves Now() to `when`, if it is not there yet.
    void SkipTo(Millis when) {
        const Millis now = Now();
        if (when > now) skipped_ += when - now;
    }

private:
    SystemClock system_;
    Millis skipped_ = 0;
};

}  // namespace arenatown
