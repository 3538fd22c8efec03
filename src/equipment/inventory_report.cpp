#include "equipment/inventory_report.h"

namespace arenatown {

void InventoryReport(Game& game) { game.console.ClearScreen(); }

}  // namespace arenatown
