#include "town/street.h"

namespace arenatown {

Scene Street(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
