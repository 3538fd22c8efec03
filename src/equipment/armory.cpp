/*
 * Runs the armory as two scenes that share the player and game.itemChoice. ArmoryList draws the
 * prices, reads a number and sells a first copy at once; for an item already owned it leaves the
 * number in game.itemChoice and hands over to ArmoryConfirm, which charges the repeat price.
 * ArmoryConfirm relies on the list's gold test and must be entered only from there.
 */
#include "equipment/armory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "equipment/inventory_report.h"
#include "equipment/item_catalogue.h"
#include "game/scene_screen.h"
#include "game/status_line.h"

namespace arenatown {

namespace {

// One past item::Last, so the item loop can't match it; it must agree with the number in
// kExitStoreLine.
constexpr std::int16_t kExitStoreChoice = 14;
// The thirteen items, the exit line and a blank line take rows 1 to 15.
constexpr int kPromptRow = 16;

constexpr std::string_view kExitStoreLine = " 14) Exit Store";
constexpr std::string_view kChoicePrompt = " Choose a number";
constexpr std::string_view kAlreadyOwned = " You already have this item.  Buy anyway?";
constexpr std::string_view kYesNo = " 1( Yes  2( No";
constexpr Accepts kConfirmAccepts = Accepts::Listed("12i\x1b");

}  // namespace

Scene ArmoryList(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    console.ClearScreen();
    for (ItemId id = item::First; id <= item::Last; ++id) console.PrintLine(CatalogueRow(id).listLine);
    console.PrintLine(kExitStoreLine);
    console.PrintLine();
    StatusLine(game);
    console.MoveCursor(kPromptRow, 1);
    game.itemChoice = console.ReadNumber(kChoicePrompt);

    for (ItemId id = item::First; id <= item::Last; ++id) {
        if (game.itemChoice != id) continue;
        // The list price is both the bound of the gold tests and what a first copy costs.
        const int price = CatalogueRow(id).price;
        // A reference, so the increment below changes the player's own count.
        float& count = player.itemCount[static_cast<std::size_t>(id)];
        // Nothing is charged yet. With 100 gold a first Mace leaves 5; if one is owned, the
        // confirmation takes 20 and leaves 80.
        if (player.gold >= price && count > 0) return Scene::ArmoryConfirm;
        if (player.gold >= price && count == 0) {
            player.gold = static_cast<std::int16_t>(player.gold - price);
            count += 1;
            return Scene::ArmoryList;
        }
        if (player.gold < price) return Refuse(game, kNotEnoughGold, Scene::ArmoryList);
    }
    if (game.itemChoice == kExitStoreChoice) return Scene::Town;
    // Any other number, such as 0 or 15, draws the list again.
    return Scene::ArmoryList;
}

Scene ArmoryConfirm(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    console.PrintLine(kAlreadyOwned);
    console.PrintLine(kYesNo);
    // Only 1, 2 and Escape leave this loop.
    for (;;) {
        const std::string key = console.WaitKey(kConfirmAccepts);
        if (key == "2") return Scene::ArmoryList;
        if (key == "1") {
            // The list already checked gold against the list price, which no repeat price exceeds.
            const ItemId id = game.itemChoice;
            player.gold = static_cast<std::int16_t>(player.gold - CatalogueRow(id).repeatPrice);
            player.itemCount[static_cast<std::size_t>(id)] += 1;
            return Scene::ArmoryList;
        }
        if (IsEscapeKey(key)) console.ExitProgram();
        if (IsLetterKey(key, 'i')) InventoryReport(game);
    }
}

}  // namespace arenatown
