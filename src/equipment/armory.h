#pragma once

#include "equipment/inventory_report.h"
#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"

namespace arenatown {

// Charges the repeat price of the item chosen at the list and adds a copy.
void BuyAnotherCopy(Game& game);

// Asked below the list's prompt when the chosen item is owned; after the
// inventory it waits on the blank screen the report leaves.
inline constexpr MenuScreen kArmoryConfirmMenu{
    MenuScreen::Layout::BelowCursor,
    "",
    " You already have this item.  Buy anyway?",
    " 1( Yes  2( No",
    MenuScreen::Again::Waits,
    {GoTo('1', Scene::ArmoryList, BuyAnotherCopy), GoTo('2', Scene::ArmoryList), Runs('i', InventoryReport),
     kEscapeQuits},
};

Scene ArmoryList(Game& game);
Scene ArmoryConfirm(Game& game);

}  // namespace arenatown
