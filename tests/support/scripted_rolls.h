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

}  // namespace arenatown::testing
