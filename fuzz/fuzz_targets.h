#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace arenatown::fuzz {

// One fuzz target: a name (also the folder of its seed corpus and of its
// findings) and the function that runs one input, returning the first breach.
struct FuzzTarget {
    std::string_view name;
    std::optional<std::string> (*run)(std::span<const std::uint8_t> input);
};

// Every target, the fuzzer's and the corpus tests' one list.
std::span<const FuzzTarget> FuzzTargets();

const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace arenatown::fuzz
