#pragma once

#include <string_view>

#include "game/game.h"

namespace arenatown {

inline constexpr int kStatusRow = 23;
// The text the status line starts with, before the gold.
inline constexpr std::string_view kGoldLabel = " Gold:";

// Gold from row 23, column 1 and health from row 23, column 55; leaves the
// cursor at row 24, column 1 without scrolling.
void StatusLine(Game& game);

}  // namespace arenatown
