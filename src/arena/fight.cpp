#include "arena/fight.h"

namespace arenatown {

Scene Fight(Game& game) { game.console.ExitProgram(); }

Scene FightMenu(Game& game) { game.console.ExitProgram(); }

Scene PlayerAttack(Game& game) { game.console.ExitProgram(); }

Scene CounterAttack(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
