#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace arenatown {

inline constexpr char kProgramName[] = "arenatown";
inline constexpr char kTryHelp[] = "Try 'arenatown --help'.";

// What the command line asks for. `help` and `version` are exclusive: the
// one given first wins.
struct Options {
    bool help = false;
    bool version = false;
    bool plain = false;
    bool json = false;
    std::optional<std::uint64_t> seed;
    // The journal to write, to play back, or to play back and go on with.
    std::optional<std::string> record;
    std::optional<std::string> replay;
    std::optional<std::string> resume;
    // A journal that another game is writing, to show as it grows.
    std::optional<std::string> watch;
    // With record: an existing file is replaced, not refused.
    bool overwrite = false;
    // With replay: how many times the recorded pace, and the replay as an asciicast.
    std::optional<double> speed;
    bool asciicast = false;
    // With json: each line carries its rows' colours.
    bool colorRuns = true;
};

// The fastest replay speed that --speed takes.
inline constexpr double kFastestSpeed = 1000;

// Either the options, or one line naming what is wrong with the command line
// (without the program name or the hint that follows it).
struct ParsedOptions {
    Options options;
    std::string error;
};

// Reads argv[1..argc) by GNU conventions. --help and --version win over any
// error elsewhere on the line. argv itself is not reordered.
ParsedOptions ParseOptions(int argc, const char* const argv[]);

// The text of --help and of --version, each ending in a newline. --help names
// the documents in docFolder, the installed ones, or else the source's.
std::string UsageText(const std::string& docFolder);
std::string VersionText();

}  // namespace arenatown
