#include "arena/run.h"

#include <array>
#include <string_view>

#include "arena/adversary_table.h"
#include "arena/roll.h"
#include "game/status_line.h"

namespace arenatown {

namespace {

struct RunOutcome {
    std::string_view line;
    bool escaped;
};

// Indexed by runRoll - 1.
constexpr std::array<RunOutcome, 5> kRunOutcomes = {{
    {" You tripped over a rock and fell on your face.", false},
    {" Your adversary jumped right in front of you.", false},
    {" You run out of the arena as the crowd boos at your cowardess.", true},
    {" You walk away, glad that you are alive.", true},
    {" You dove through it's legs and barely made it out of the arena.", true},
}};

}  // namespace

Scene Run(Game& game) {
    Console& console = game.console;
    console.ClearScreen();
    StatusLine(game);
    console.MoveCursor(1, 1);
    console.SeedRandom();
    const float runRoll = Roll(console, 5, 1);
    const RunOutcome& outcome = kRunOutcomes[static_cast<std::size_t>(runRoll) - 1];
    // Adversary.hit still holds whatever the last attack left, possibly from
    // another fight and already reduced by the armour rating; the counter-attack
    // needs a blow of this exchange.
    if (!outcome.escaped)
        game.adversary.hit = RollAdversaryBlow(console, AdversaryRowOf(game.adversary.kind));
    console.PrintLine(outcome.line);
    console.Pause(2);
    return outcome.escaped ? Scene::Street : Scene::CounterAttack;
}

}  // namespace arenatown
