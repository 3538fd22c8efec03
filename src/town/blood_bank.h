/*
 * Scene functions of the blood bank; each returns the next scene.
 */
#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

Scene BloodBank(Game& game);
Scene DonationPrompt(Game& game);

}  // namespace arenatown
