#include "arena/arena_gate.h"

#include "equipment/equip_menus.h"
#include "equipment/inventory_report.h"
#include "game/scene_screen.h"

namespace arenatown {

namespace {

constexpr std::string_view kBoothLine =
    " You hear cheers and piercing screams as you walk up to the sign-up booth.";
constexpr std::string_view kChoices = " 1) Fight  2) Leave";
constexpr Accepts kAccepts = Accepts::Listed("12ie\x1b");

}  // namespace

Scene ArenaGate(Game& game) {
    Console& console = game.console;
    DrawScene(game, kBoothLine, kWhatQuestion, kChoices);
    // The booth is not drawn again after a subroutine: its keys act on the
    // blank screen the subroutine leaves.
    for (;;) {
        const std::string key = console.WaitKey(kAccepts);
        if (key == "2") return Scene::Street;
        if (key == "1") return Scene::Fight;
        if (IsEscapeKey(key)) console.ExitProgram();
        if (IsLetterKey(key, 'i')) InventoryReport(game);
        if (IsLetterKey(key, 'e')) EquipMenus(game);
    }
}

}  // namespace arenatown
