#include "game/status_line.h"

namespace arenatown {

void StatusLine(Game& game) {
    Console& console = game.console;
    console.MoveCursor(23, 1);
    console.PrintText(" Gold:");
    console.PrintNumber(game.player.gold, true);
    console.MoveCursor(23, 55);
    console.PrintText("Health:");
    console.PrintNumber(game.player.health, true);
}

}  // namespace arenatown
