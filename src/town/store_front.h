/*
 * Scene function of the store's counter; returns the next scene.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene StoreFront(Game& game);

}  // namespace arenatown
