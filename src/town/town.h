/*
 * Scene function of the town; returns the scene chosen there.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene Town(Game& game);

}  // namespace arenatown
