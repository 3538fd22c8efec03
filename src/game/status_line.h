#pragma once

#include "game/game.h"

namespace arenatown {

// Gold from row 23, column 1 and health from row 23, column 55; leaves the
// cursor at row 24, column 1 without scrolling.
void StatusLine(Game& game);

}  // namespace arenatown
