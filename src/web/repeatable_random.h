#pragma once

#include <cstdint>

#include "console/random_source.h"

namespace arenatown {

// Rolls that depend on a fixed seed instead of the time of day, so that a
// page opened with the same seed plays the same fights. Each seeding still
// starts a sequence of its own.
class RepeatableRandom : public RandomSource {
public:
    explicit RepeatableRandom(std::uint64_t seed) : seed_(seed) {}
    void Seed(std::uint64_t) override { real_.Seed(seed_ + seedings_++); }
    float Next() override { return real_.Next(); }

private:
    std::uint64_t seed_;
    std::uint64_t seedings_ = 0;
    MixedRandom real_;
};

}  // namespace arenatown
