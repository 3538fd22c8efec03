/*
 * Describes the store front's menu as constant data: its digits lead to the armory list or back to
 * town. The equip menus and the inventory report run in between, and the menu is then drawn again.
 */
#pragma once

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

inline constexpr MenuScreen kStoreFrontMenu{
    MenuScreen::Layout::Cleared,
    " You see a man behind the counter.  He is busy polishing weapons.",
    kWhatQuestion,
    " 1) buy weapons or armor  2) exit store",
    MenuScreen::Again::Draws,
    {GoTo('1', Scene::ArmoryList), GoTo('2', Scene::Town), Runs('e', EquipMenus), Runs('i', InventoryReport),
     kEscapeQuits},
};

Scene StoreFront(Game& game);

}  // namespace arenatown
