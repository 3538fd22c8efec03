#pragma once

#include <deque>
#include <initializer_list>

#include "console/random_source.h"

namespace arenatown::testing {

// Gives the rolls a test queued, in order; once they are used up it behaves
// like the real generator, seeded by the (virtual) time of day.
class ScriptedRolls : public RandomSource {
public:
    void Queue(std::initializer_list<float> values) { queued_.insert(queued_.end(), values); }
    void Seed(std::uint64_t timeOfDayNanos) override {
        ++seeds_;
        real_.Seed(timeOfDayNanos);
    }
    float Next() override {
        if (queued_.empty()) return real_.Next();
        const float value = queued_.front();
        queued_.pop_front();
        return value;
    }
    int Seeds() const { return seeds_; }
    bool AllUsed() const { return queued_.empty(); }

private:
    std::deque<float> queued_;
    MixedRandom real_;
    int seeds_ = 0;
};

// The value of Random that makes floor(Random * n) + k equal `result`.
constexpr float RollFor(int result, int n, int k) {
    return (static_cast<float>(result - k) + 0.5f) / static_cast<float>(n);
}

// The rolls of a fight that a long sword wins in two exchanges, taking one
// blow of 5: the chimaera (13 health), blows of 10 and 6 against its 5.
inline void QueueLongSwordBeatsChimaera(ScriptedRolls& rolls) {
    rolls.Queue({
        RollFor(1, 4, 1),    // the chimaera, 13 health
        RollFor(10, 25, 6),  // a long sword blow of 10
        RollFor(5, 13, 1),   // its blow of 5
        RollFor(6, 25, 6),   // a blow of 6 kills it
        RollFor(1, 13, 1),   // its roll, never struck
    });
}

}  // namespace arenatown::testing
