/*
 * Moves the cursor itself before each half, so a caller that goes on printing must place it again.
 */
#include "game/status_line.h"

namespace arenatown {

void StatusLine(Game& game) {
    Console& console = game.console;
    console.MoveCursor(kStatusRow, 1);
    console.PrintText(kGoldLabel);
    console.PrintNumber(game.player.gold, true);
    console.MoveCursor(kStatusRow, 55);
    console.PrintText("Health:");
    console.PrintNumber(game.player.health, true);
}

}  // namespace arenatown
