/*
 * Runs the street's menu table to get the next scene.
 */
#include "town/street.h"

namespace arenatown {

Scene Street(Game& game) { return RunMenu(game, kStreetMenu); }

}  // namespace arenatown
