#include "equipment/armory.h"

namespace arenatown {

Scene ArmoryList(Game& game) { game.console.ExitProgram(); }

Scene ArmoryConfirm(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
