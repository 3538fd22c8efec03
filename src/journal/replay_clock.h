#pragma once

#include "console/clock.h"

namespace arenatown {

// The console's clock while a journal is played back: the journal's own
// time, which the replay moves on as the recorded keys come due, so that
// pauses end as they did; once the player takes over, the live clock, going
// on from where the journal stood.
class ReplayClock : public Clock {
public:
    explicit ReplayClock(Clock& live) : live_(live) {}

    Millis Now() override { return isLive_ ? live_.Now() - offset_ : journalTime_; }
    std::uint64_t TimeOfDayNanos() override { return live_.TimeOfDayNanos(); }

    // Moves the journal's time to `at`, if it is not there yet.
    void AdvanceTo(Millis at) {
        if (at > journalTime_) journalTime_ = at;
    }
    // From now on the live clock runs, from the journal's time.
    void GoLive() {
        offset_ = live_.Now() - journalTime_;
        isLive_ = true;
    }
    bool IsLive() const { return isLive_; }

private:
    Clock& live_;
    Millis journalTime_ = 0;
    Millis offset_ = 0;
    bool isLive_ = false;
};

}  // namespace arenatown
