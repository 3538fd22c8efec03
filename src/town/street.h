/*
 * Scene function of the street; returns the scene chosen there.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene Street(Game& game);

}  // namespace arenatown
