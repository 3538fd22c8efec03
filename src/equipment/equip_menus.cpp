#include "equipment/equip_menus.h"

namespace arenatown {

void EquipMenus(Game& game) { game.console.ClearScreen(); }

}  // namespace arenatown
