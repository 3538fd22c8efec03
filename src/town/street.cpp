#include "town/street.h"

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/scene_screen.h"

namespace arenatown {

namespace {
// Longer than a row: it goes on in row 2, so the question stands on row 3.
constexpr std::string_view kDescription =
    " You are in a street.  To the East is a blood bank.  To the West is a hospital.  There is an arena to "
    "the North.  You can also go South.";
constexpr std::string_view kChoices = " 1) Arena  2) Hospital  3) Blood Bank  4) South";
constexpr Accepts kAccepts = Accepts::Listed("1234ie\x1b");
}  // namespace

Scene Street(Game& game) {
    DrawScene(game, kDescription, kWhereQuestion, kChoices);
    // The street is drawn only on entry: after a subroutine it waits on the
    // cleared screen with all its keys still in force.
    for (;;) {
        const std::string key = game.console.WaitKey(kAccepts);
        if (IsLetterKey(key, 'i')) InventoryReport(game);
        if (IsLetterKey(key, 'e')) EquipMenus(game);
        if (key == "1") return Scene::ArenaGate;
        if (key == "2") return Scene::Hospital;
        if (key == "3") return Scene::BloodBank;
        if (key == "4") return Scene::Town;
        if (IsEscapeKey(key)) game.console.ExitProgram();
    }
}

}  // namespace arenatown
