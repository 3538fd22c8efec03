#include "town/town.h"

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/scene_screen.h"

namespace arenatown {

namespace {
constexpr std::string_view kDescription =
    " You're in a town.  To the East is an armory.  You can also go North.";
constexpr std::string_view kChoices = " 1) armory  2) north";
constexpr Accepts kAccepts = Accepts::Listed("12ie\x1b");
}  // namespace

Scene Town(Game& game) {
    // Every key that does not move the player on, a subroutine's included,
    // draws the town again.
    for (;;) {
        DrawScene(game, kDescription, kWhereQuestion, kChoices);
        const std::string key = game.console.WaitKey(kAccepts);
        if (key == "1") return Scene::StoreFront;
        if (key == "2") return Scene::Street;
        if (IsLetterKey(key, 'i')) InventoryReport(game);
        if (IsEscapeKey(key)) game.console.ExitProgram();
        if (IsLetterKey(key, 'e')) EquipMenus(game);
    }
}

}  // namespace arenatown
