/*
 * The scenes of a fight, each returning the one that follows.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene Fight(Game& game);
Scene FightMenu(Game& game);
Scene PlayerAttack(Game& game);
Scene CounterAttack(Game& game);

}  // namespace arenatown
