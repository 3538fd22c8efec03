#include <cstdio>

#include "console/clock.h"
#include "console/console.h"
#include "console/curses/curses_terminal.h"
#include "console/random_source.h"
#include "game/game.h"
#include "play_game.h"

int main() {
    using namespace arenatown;
    std::string error;
    auto terminal = CursesTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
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
