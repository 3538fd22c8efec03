#pragma once

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

// Every key that does not move the player on, a subroutine's included,
// draws the town again.
inline constexpr MenuScreen kTownMenu{
    MenuScreen::Layout::Cleared,
    " You're in a town.  To the East is an armory.  You can also go North.",
    kWhereQuestion,
    " 1) armory  2) north",
    MenuScreen::Again::Draws,
    {GoTo('1', Scene::StoreFront), GoTo('2', Scene::Street), Runs('i', InventoryReport),
     Runs('e', EquipMenus), kEscapeQuits},
};

Scene Town(Game& game);

}  // namespace arenatown
