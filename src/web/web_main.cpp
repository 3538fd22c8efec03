// The program's entry point in the web page. The page passes "--seed N" for
// repeatable rolls; nothing else is read.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/console.h"
#include "console/random_source.h"
#include "game/game.h"
#include "play_game.h"
#include "web/repeatable_random.h"
#include "web/web_terminal.h"

namespace {

std::unique_ptr<arenatown::RandomSource> ChooseRandom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            return std::make_unique<arenatown::RepeatableRandom>(std::strtoull(argv[i + 1], nullptr, 10));
        }
    }
    return std::make_unique<arenatown::MixedRandom>();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace arenatown;
    SystemClock clock;
    WebTerminal terminal(clock);
    const auto random = ChooseRandom(argc, argv);
    Console console(terminal, clock, *random);
    Game game(console);
    try {
        PlayGame(game);
    } catch (const ProgramExit& exit) {
        console.Present(Wait{Wait::Kind::End});
        return exit.status;
    }
}
