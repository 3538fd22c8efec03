/*
 * Declares the armory's two scenes, each returning the scene that follows.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene ArmoryList(Game& game);
Scene ArmoryConfirm(Game& game);

}  // namespace arenatown
