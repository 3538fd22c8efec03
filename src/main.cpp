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

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "arenatown: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;

    SkippingClock clock;
    // The JSON lines read the player's record, which exists once the game does.
    const Game* playing = nullptr;
    auto figures = [&playing] {
        return playing ? RecordFigures{playing->player.gold, playing->player.health} : RecordFigures{};
    };
    std::string error;
    auto terminal = OpenTerminal(ChooseTerminalKind(options, isatty(STDOUT_FILENO) == 1, std::getenv("TERM")),
                                 clock, figures, error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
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
