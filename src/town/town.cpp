/*
 * Runs the town's menu table to get the next scene.
 */
#include "town/town.h"

namespace arenatown {

Scene Town(Game& game) { return RunMenu(game, kTownMenu); }

}  // namespace arenatown
