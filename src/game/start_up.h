#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

// Gives the player the starting values, asks the colour question, shows the
// instructions, and names the first scene (or ends the program on Escape).
Scene StartUp(Game& game);

}  // namespace arenatown
