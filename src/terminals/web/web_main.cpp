// The program's entry point in the web page. The page passes "--seed N" for
// repeatable rolls and nothing else; the command line's option table, with
// its help and version texts, would only make the download larger.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/random_source.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "game/status_line.h"
#include "play_game.h"
#include "terminals/web/web_terminal.h"

namespace {

std::unique_ptr<arenatown::RandomSource> ChooseRandom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0)
            return std::make_unique<arenatown::SeededRandom>(std::strtoull(argv[i + 1], nullptr, 10));
    }
    return std::make_unique<arenatown::MixedRandom>();
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const auto random = ChooseRandom(argc, argv);
    SystemClock clock;
    WebTerminal terminal(clock, StatusRowShape{kStatusRow, std::string(kGoldLabel)});
    Console console(terminal, clock, *random);
    Game game(console);
    return PlayToTheEnd(game);
}
