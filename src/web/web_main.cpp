// The program's entry point in the web page. The page passes "--seed N" for
// repeatable rolls; the command line's other options have no use here.
#include <memory>

#include "console/console.h"
#include "console/random_source.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "options.h"
#include "play_game.h"
#include "web/web_terminal.h"

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    std::unique_ptr<RandomSource> random = std::make_unique<MixedRandom>();
    if (parsed.error.empty() && parsed.options.seed)
        random = std::make_unique<SeededRandom>(*parsed.options.seed);
    SystemClock clock;
    WebTerminal terminal(clock);
    Console console(terminal, clock, *random);
    Game game(console);
    try {
        PlayGame(game);
    } catch (const ProgramExit& exit) {
        console.Present(Wait{Wait::Kind::End});
        return exit.status;
    }
}
