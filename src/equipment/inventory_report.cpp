/*
 * Clears the screen, lists each item the player holds in ItemId order, adds a line for the
 * equipped weapon, armour and shield, and waits for a key. The wording comes from the catalogue's
 * functions, so this code decides only what is shown and in which order.
 */
#include "equipment/inventory_report.h"

#include <optional>
#include <string_view>

#include "equipment/item_catalogue.h"
#include "game/scene_screen.h"
#include "game/status_line.h"

namespace arenatown {

namespace {

constexpr std::string_view kHeading = " You have";
constexpr std::string_view kClosing = " Press any key to continue";

void PrintIfAny(Console& console, const std::optional<std::string>& line) {
    if (line) console.PrintLine(*line);
}

}  // namespace

void InventoryReport(Game& game) {
    Console& console = game.console;
    const Player& player = game.player;

    console.ClearScreen();
    console.PrintLine(kHeading);
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const float count = player.itemCount[static_cast<std::size_t>(id)];
        if (count > 0) {
            console.PrintNumber(count);
            console.PrintLine(InventoryLabel(id));
        }
    }
    PrintIfAny(console, WeaponEquippedLine(player.weapon));
    PrintIfAny(console, ArmorEquippedLine(player.armor));
    PrintIfAny(console, ShieldEquippedLine(player.shield));
    console.PrintLine();
    console.PrintLine(kClosing);
    StatusLine(game);

    // Escape ends the program from here; another key goes on to the clearing that the caller
    // relies on.
    if (IsEscapeKey(console.WaitKey(kAnyKey))) console.ExitProgram();
    console.ClearScreen();
}

}  // namespace arenatown
