/*
 * The sign-up booth scene, which leads to a fight or the street.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene ArenaGate(Game& game);

}  // namespace arenatown
