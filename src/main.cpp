#include <cstdio>

#include "console/clock.h"
#include "console/console.h"
#include "console/curses/curses_terminal.h"
#include "console/random_source.h"
#include "game/game.h"
#include "options.h"
#include "play_game.h"

namespace {

// Exit statuses of the command line itself; the manual page lists them all.
constexpr int kStatusUnusableTerminal = 1;
constexpr int kStatusBadOptions = 2;

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", kProgramName, parsed.error.c_str(), kTryHelp);
        return kStatusBadOptions;
    }
    if (parsed.options.help || parsed.options.version) {
        const std::string text = parsed.options.help ? UsageText() : VersionText();
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::string error;
    auto terminal = CursesTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusUnusableTerminal;
    }
    SystemClock clock;
    MixedRandom random;
    Console console(*terminal, clock, random);
    Game game(console);
    try {
        PlayGame(game);
    } catch (const ProgramExit& exit) {
        console.Present(Wait{Wait::Kind::End});
        return exit.status;
    }
}
