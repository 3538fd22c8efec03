#pragma once

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

// The street is drawn only on entry: after a subroutine it waits on the
// cleared screen with all its keys still in force. Its description is longer
// than a row: it goes on in row 2, so the question stands on row 3.
inline constexpr MenuScreen kStreetMenu{
    MenuScreen::Layout::Cleared,
    " You are in a street.  To the East is a blood bank.  To the West is a hospital.  There is an arena to "
    "the North.  You can also go South.",
    kWhereQuestion,
    " 1) Arena  2) Hospital  3) Blood Bank  4) South",
    MenuScreen::Again::Waits,
    {GoTo('1', Scene::ArenaGate), GoTo('2', Scene::Hospital), GoTo('3', Scene::BloodBank),
     GoTo('4', Scene::Town), Runs('i', InventoryReport), Runs('e', EquipMenus), kEscapeQuits},
};

Scene Street(Game& game);

}  // namespace arenatown
