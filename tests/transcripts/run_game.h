#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arenatown::transcripts {

// How one run of the real program went.
struct GameRun {
    bool finished = false;  // it ended by itself within the limit
    int status = -1;        // its exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs the program with `arguments`, `keys` written into a pipe on its
// standard input (then closed) and its standard output and error going to
// files, as a script would run it. `fileSizeLimit`: the most bytes the
// program may write into a file (RLIMIT_FSIZE), as if the disk filled there.
GameRun RunGame(const std::vector<std::string>& arguments, std::string_view keys,
                std::optional<std::size_t> fileSizeLimit = std::nullopt);

// The contents of a file under the test's source folder; empty if missing.
std::string SourceFile(const std::string& relativePath);
void WriteSourceFile(const std::string& relativePath, const std::string& contents);

}  // namespace arenatown::transcripts
