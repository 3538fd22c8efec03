#pragma once

// The game as the benchmarks drive it: its first screen, the way to the town
// prompt, and the keys that draw a new screen from there.

#include <string>

#include "bench_program.h"

namespace arenatown::bench {

Program Ours(const std::string& name, const std::string& path);

}  // namespace arenatown::bench
