#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "game/scene.h"
#include "scripted_rolls.h"
#include "scripted_terminal.h"
#include "virtual_clock.h"

namespace arenatown::testing {

// How a scripted run ended.
struct RunEnd {
    bool exited = false;  // the program ended (ExitProgram); otherwise the script ran out
    int status = 0;
};

// A whole game on the scripted terminal, the virtual clock and scripted rolls.
struct TestGame {
    VirtualClock clock;
    ScriptedTerminal terminal{clock};
    ScriptedRolls rolls;
    Console console{terminal, clock, rolls};
    Game game{console};

    // From start-up, as the real program runs.
    RunEnd Play();
    // From `first`, with the player record as the test left it (see StartingPlayer).
    RunEnd PlayFrom(Scene first);
    // Runs any piece of the game until it returns, exits or runs out of keys.
    template <typename F>
    RunEnd Run(F&& body) {
        try {
            body();
        } catch (const ProgramExit& exit) {
            return RunEnd{true, exit.status};
        } catch (const ScriptEnded&) {
        }
        return RunEnd{};
    }

    // Gives the player what start-up gives, without running start-up.
    void StartingPlayer();

    std::string Row(int row) const { return console.screen().TrimmedRow(row); }
    Player& player() { return game.player; }
};

}  // namespace arenatown::testing
