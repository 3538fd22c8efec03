#pragma once

#include "console/clock.h"

namespace arenatown {

// The console's clock while a journal is played back: the journal's own
// time, which the replay moves on as the recorded keys come due, so that
// pauses end as they did; once the player takes over, the live clock itself,
// which the terminal may move on as it does in a game that is not replayed.
class ReplayClock : public Clock {
public:
    explicit ReplayClock(Clock& live) : live_(live), journalClock_(*this) {}

    Millis Now() override { return isLive_ ? live_.Now() : journalTime_; }
    std::uint64_t TimeOfDayNanos() override { return live_.TimeOfDayNanos(); }
    // The journal's time, going on from where the replay stood at the live
    // clock's pace once the player has the game: the times of a journal
    // that is written on.
    Clock& JournalTime() { return journalClock_; }

    // Moves the journal's time to `at`, if it is not there yet.
    void AdvanceTo(Millis at) {
        if (at > journalTime_) journalTime_ = at;
    }
    // From now on the live clock runs, from the journal's time.
    void GoLive() {
        liveAt_ = live_.Now();
        isLive_ = true;
    }
    bool IsLive() const { return isLive_; }

private:
    class JournalClock : public Clock {
    public:
        explicit JournalClock(ReplayClock& replay) : replay_(replay) {}
        Millis Now() override {
            const ReplayClock& r = replay_;
            return r.isLive_ ? r.journalTime_ + r.live_.Now() - r.liveAt_ : r.journalTime_;
        }
        std::uint64_t TimeOfDayNanos() override { return replay_.TimeOfDayNanos(); }

    private:
        ReplayClock& replay_;
    };

    Clock& live_;
    Millis journalTime_ = 0;
    Millis liveAt_ = 0;
    bool isLive_ = false;
    JournalClock journalClock_;
};

// Another clock's time divided by `speed`: the stamps of a replay written
// faster (or slower) than it was played.
class ScaledClock : public Clock {
public:
    ScaledClock(Clock& inner, double speed) : inner_(inner), speed_(speed) {}
    Millis Now() override { return static_cast<Millis>(static_cast<double>(inner_.Now()) / speed_); }
    std::uint64_t TimeOfDayNanos() override { return inner_.TimeOfDayNanos(); }

private:
    Clock& inner_;
    double speed_;
};

}  // namespace arenatown
