#include "town/hospital.h"

namespace arenatown {

Scene Hospital(Game& game) { game.console.ExitProgram(); }

Scene HealingPrompt(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
