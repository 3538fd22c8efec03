#include "console/seeded_random.h"

namespace arenatown {

void SeededRandom::Seed(std::uint64_t) {
    // The count is spread over all 64 bits by the golden-ratio constant, so
    // that nearby game seeds and counts do not give neighbouring states.
    ++seedings_;
    generator_.Seed(gameSeed_ ^ (seedings_ * 0x9E3779B97F4A7C15ULL));
}

}  // namespace arenatown
