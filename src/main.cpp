#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "doc_folder.h"
#include "options.h"
#include "play_session.h"
#include "terminals/shared/standard_descriptors.h"
#include "watch_session.h"

namespace {

// Exit statuses of the command line itself; the manual page lists them all.
constexpr int kStatusBadOptions = 2;
constexpr int kStatusWriteError = 1;

// Writes the text of --help or --version. A full disk or a closed pipe is
// said on standard error, as the GNU tools do, so a script never takes a
// truncated answer for a whole one.
bool WriteAnswer(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0) return true;
    const int error = errno;
    std::fprintf(stderr, "%s: write error%s%s\n", arenatown::kProgramName, error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    // Before anything opens a file that would take a closed one's number.
    if (!OpenClosedStandardDescriptors()) return kStatusCannotUse;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", kProgramName, parsed.error.c_str(), kTryHelp);
        return kStatusBadOptions;
    }
    const Options& options = parsed.options;
    if (options.help || options.version) {
        const std::string text = options.help ? UsageText(InstalledDocFolder()) : VersionText();
        return WriteAnswer(text) ? 0 : kStatusWriteError;
    }

    return options.watch ? WatchSession(options) : PlaySession(options);
}
