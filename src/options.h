#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace arenatown {

// What the command line asks for.
struct Options {
    bool help = false;
    bool version = false;
    bool plain = false;
    bool json = false;
    std::optional<std::uint64_t> seed;
};

// Either the options, or one line naming what is wrong with the command line.
struct ParsedOptions {
    Options options;
    std::string error;
};

ParsedOptions ParseOptions(int argc, const char* const argv[]);

}  // namespace arenatown
