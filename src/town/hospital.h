/*
 * Scene functions of the hospital; each returns the next scene.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene Hospital(Game& game);
Scene HealingPrompt(Game& game);

}  // namespace arenatown
