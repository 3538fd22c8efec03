#pragma once

#include <cstdint>

#include "console/random_source.h"

namespace arenatown {

// A generator for repeatable games: each seeding takes its seed from one
// number chosen at start and from how many seedings came before it, never
// from the clock, so the same keys give the same rolls on every run.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t gameSeed) : gameSeed_(gameSeed) {}

    // The moment given is ignored.
    void Seed(std::uint64_t timeOfDayNanos) override;
    float Next() override { return generator_.Next(); }

private:
    std::uint64_t gameSeed_;
    std::uint64_t seedings_ = 0;
    MixedRandom generator_;
};

}  // namespace arenatown
