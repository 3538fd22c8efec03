#include "arena/run.h"

namespace arenatown {

Scene Run(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
