/*
 * Shows the store's counter and waits for a key that leads to the armory list or back to town. The
 * equip menus and the inventory report run inside the loop as plain calls, and the next pass draws
 * the store again over what they left.
 */
#include "town/store_front.h"

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/scene_screen.h"

namespace arenatown {

namespace {
constexpr std::string_view kDescription = " You see a man behind the counter.  He is busy polishing weapons.";
constexpr std::string_view kChoices = " 1) buy weapons or armor  2) exit store";
constexpr Accepts kAccepts = Accepts::Listed("12ei\x1b");
}  // namespace

Scene StoreFront(Game& game) {
    for (;;) {
        DrawScene(game, kDescription, kWhatQuestion, kChoices);
        const std::string key = game.console.WaitKey(kAccepts);
        if (key == "1") return Scene::ArmoryList;
        if (key == "2") return Scene::Town;
        if (IsEscapeKey(key)) game.console.ExitProgram();
        if (IsLetterKey(key, 'e')) EquipMenus(game);
        if (IsLetterKey(key, 'i')) InventoryReport(game);
    }
}

}  // namespace arenatown
