#include "town/town.h"

namespace arenatown {

Scene Town(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
