/*
 * An escape attempt, ending in the street or a counter-attack.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene Run(Game& game);

}  // namespace arenatown
