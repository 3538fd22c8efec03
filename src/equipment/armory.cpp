/*
 * Runs the store as two scenes that share game.itemChoice. The list reads a number into it and
 * sells a first copy on the spot; for an item already owned it hands over to the confirm menu,
 * whose yes key runs BuyAnotherCopy on that same choice. The list must therefore have run before
 * the confirm scene.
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

// The number before this text is printed from kExitStoreChoice, which the list also tests, so the
// two cannot disagree.
constexpr std::string_view kExitStore = ") Exit Store";
constexpr std::string_view kChoicePrompt = " Choose a number";

}  // namespace

Scene ArmoryList(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    console.ClearScreen();
    for (ItemId id = item::First; id <= item::Last; ++id) console.PrintLine(ListLine(id));
    console.PrintLine(" " + std::to_string(kExitStoreChoice) + std::string(kExitStore));
    console.PrintLine();
    StatusLine(game);
    console.MoveCursor(kArmoryPromptRow, 1);
    game.itemChoice = console.ReadNumber(kChoicePrompt);

    for (ItemId id = item::First; id <= item::Last; ++id) {
        if (game.itemChoice != id) continue;
        // The list price is both the bound of the gold tests and what a first copy costs.
        const int price = CatalogueRow(id).price;
        float& count = player.itemCount[static_cast<std::size_t>(id)];
        // Nothing is charged yet: the player may still decline.
        if (player.gold >= price && count > 0) return Scene::ArmoryConfirm;
        if (player.gold >= price && count == 0) {
            // With gold at least the price, the difference cannot fall below zero.
            player.gold = static_cast<std::int16_t>(player.gold - price);
            count += 1;
            return Scene::ArmoryList;
        }
        if (player.gold < price) return Refuse(game, kNotEnoughGold, Scene::ArmoryList);
    }
    if (game.itemChoice == kExitStoreChoice) return Scene::Town;
    // A number that is neither an item nor the exit just draws the list again.
    return Scene::ArmoryList;
}

void BuyAnotherCopy(Game& game) {
    // The list already checked gold against the list price, which no repeat price exceeds.
    const ItemId id = game.itemChoice;
    game.player.gold = static_cast<std::int16_t>(game.player.gold - CatalogueRow(id).repeatPrice);
    game.player.itemCount[static_cast<std::size_t>(id)] += 1;
}

Scene ArmoryConfirm(Game& game) { return RunMenu(game, kArmoryConfirmMenu); }

}  // namespace arenatown
