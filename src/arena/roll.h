#pragma once

#include <cmath>

#include "arena/adversary_table.h"
#include "console/console.h"

namespace arenatown {

// floor(Random * range) + least. The product is taken in double, where it is
// exact, so a value just below 1 can never round up to range.
inline float Roll(Console& console, int range, int least) {
    return static_cast<float>(std::floor(static_cast<double>(console.Random()) * range) + least);
}

// A fresh blow of the adversary, before the armour rating is taken off it.
inline float RollAdversaryBlow(Console& console, const AdversaryRow& row) {
    return Roll(console, row.blowRange, 1);
}

}  // namespace arenatown
