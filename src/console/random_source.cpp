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

void MixedRandom::Seed(std::uint64_t timeOfDayNanos) {
    state_ = timeOfDayNanos;
    state_ = SplitMix(state_);
}

float MixedRandom::Next() {
    // 24 bits fill a float's mantissa exactly, so the largest value is
    // 1 - 2^-24 and no rounding can reach 1.0.
    const auto bits = static_cast<std::uint32_t>(SplitMix(state_) >> 40);
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

}  // namespace arenatown
