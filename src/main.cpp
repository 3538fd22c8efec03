#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "choose_terminal.h"
#include "console/console.h"
#include "console/random_source.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "options.h"
#include "play_game.h"
#include "terminals/shared/standard_descriptors.h"

namespace {

// Exit statuses of the command line itself; the manual page lists them all.
constexpr int kStatusUnusableTerminal = 1;
constexpr int kStatusBadOptions = 2;

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    // Before anything opens a file that would take a closed one's number.
    if (!OpenClosedStandardDescriptors()) return kStatusUnusableTerminal;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", kProgramName, parsed.error.c_str(), kTryHelp);
        return kStatusBadOptions;
    }
    const Options& options = parsed.options;
    if (options.help || options.version) {
        const std::string text = options.help ? UsageText() : VersionText();
        std::fputs(text.c_str(), stdout);
        return 0;
    }

    SkippingClock clock;
    // The JSON lines read the player's record, which exists once the game does.
    const Game* playing = nullptr;
    auto figures = [&playing] {
        return playing ? RecordFigures{playing->player.gold, playing->player.health} : RecordFigures{};
    };
    std::string error;
    const TerminalKind kind = ChooseTerminalKind(options, isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
    auto terminal = OpenTerminal(kind, clock, figures, error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusUnusableTerminal;
    }
    MixedRandom fromTheClock;
    std::optional<SeededRandom> repeatable;
    if (options.seed) repeatable.emplace(*options.seed);
    RandomSource& random = repeatable ? static_cast<RandomSource&>(*repeatable) : fromTheClock;

    Console console(*terminal, clock, random);
    Game game(console);
    playing = &game;
    try {
        PlayGame(game);
    } catch (const ProgramExit& exit) {
        console.Present(Wait{Wait::Kind::End});
        return exit.status;
    }
}
