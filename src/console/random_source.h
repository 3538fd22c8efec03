#pragma once

#include <cstdint>

namespace arenatown {

// The generator behind SeedRandom and Random; tests substitute fixed rolls.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Starts a new sequence that depends on the moment given.
    virtual void Seed(std::uint64_t timeOfDayNanos) = 0;
    // The next value, 0 <= value < 1.
    virtual float Next() = 0;
};

// The value in [0, 1) that 24 random bits stand for. 24 bits fill a float's
// mantissa exactly, so the largest, 0xFFFFFF, gives 1 - 2^-24, and no rounding
// can reach 1.0.
float UnitFromBits(std::uint32_t bits24);

// splitmix64 over a hashed time of day: seedings a few milliseconds apart
// still give unrelated rolls.
class MixedRandom : public RandomSource {
public:
    void Seed(std::uint64_t timeOfDayNanos) override;
    float Next() override;

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

}  // namespace arenatown
