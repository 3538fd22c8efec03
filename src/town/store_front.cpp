/*
 * Runs the store front's menu table to get the next scene.
 */
#include "town/store_front.h"

namespace arenatown {

Scene StoreFront(Game& game) { return RunMenu(game, kStoreFrontMenu); }

}  // namespace arenatown
