#pragma once

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

// The booth is not drawn again after a subroutine: its keys act on the
// blank screen the subroutine leaves.
inline constexpr MenuScreen kArenaGateMenu{
    MenuScreen::Layout::Cleared,
    " You hear cheers and piercing screams as you walk up to the sign-up booth.",
    kWhatQuestion,
    " 1) Fight  2) Leave",
    MenuScreen::Again::Waits,
    {GoTo('1', Scene::Fight), GoTo('2', Scene::Street), Runs('i', InventoryReport), Runs('e', EquipMenus),
     kEscapeQuits},
};

Scene ArenaGate(Game& game);

}  // namespace arenatown
