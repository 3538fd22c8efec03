#pragma once

#include "game/game.h"

namespace arenatown {

// The armour, weapon and shield menus in turn; returns with the screen cleared.
void EquipMenus(Game& game);

}  // namespace arenatown
