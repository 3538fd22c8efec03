/*
 * Each draw moves the state by a fixed odd step and scrambles a copy, so states repeat only after
 * 2^64 draws.
 */
#include "console/random_source.h"

namespace arenatown {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

float UnitFromBits(std::uint32_t bits24) {
    return static_cast<float>(bits24 & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

void MixedRandom::Seed(std::uint64_t timeOfDayNanos) {
    state_ = timeOfDayNanos;
    state_ = SplitMix(state_);
}

// The shift leaves the top 24 of 64 bits; 0x800000 gives 0.5.
float MixedRandom::Next() { return UnitFromBits(static_cast<std::uint32_t>(SplitMix(state_) >> 40)); }

}  // namespace arenatown
