#pragma once

#include "game/game.h"

namespace arenatown {

// Shows what the player owns and wears; returns with the screen cleared.
void InventoryReport(Game& game);

}  // namespace arenatown
