#include "town/store_front.h"

namespace arenatown {

Scene StoreFront(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
