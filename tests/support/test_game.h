#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "game/scene.h"
#include "game/start_up.h"
#include "play_game.h"
#include "scripted_rolls.h"
#include "scripted_terminal.h"
#include "status_row.h"
#include "virtual_clock.h"

namespace arenatown::testing {

// How a scripted run ended.
struct RunEnd {
    bool exited = false;  // the program ended (ExitProgram); otherwise the script ran out
    int status = 0;
};

// A whole game on a scripted terminal, the virtual clock and scripted rolls.
// A test that needs to see more of what the terminal is asked to do gives its
// own ScriptedTerminal subclass.
template <typename TerminalType>
struct TestGameWith {
    VirtualClock clock;
    TerminalType terminal{clock};
    ScriptedRolls rolls;
    Console console{terminal, clock, rolls};
    Game game{console};

    // From start-up, as the real program runs.
    RunEnd Play() {
        return Run([&] { PlayGame(game); });
    }
    // From `first`, with the player record as the test left it (see StartingPlayer).
    RunEnd PlayFrom(Scene first) {
        return Run([&] { arenatown::PlayFrom(game, first); });
    }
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

    // Gives the player what start-up gives: 100 gold, 100 health, a dagger.
    void StartingPlayer() {
        GiveStartingEquipment(game.player);
        GiveStartingGoldAndHealth(game.player);
    }

    std::string Row(int row) const { return console.screen().TrimmedRow(row); }
    Player& player() { return game.player; }
};

using TestGame = TestGameWith<ScriptedTerminal>;

}  // namespace arenatown::testing
