#include "arena/arena_gate.h"

namespace arenatown {

Scene ArenaGate(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
