/*
 * Runs the screens shown before the first scene and fills the player's record in two steps around
 * them. StartUp gives the equipment first, then asks about colour and prints the instructions, and
 * gives gold and health only once a key other than Escape has passed them.
 */
#include "game/start_up.h"

#include "console/key.h"

namespace arenatown {

namespace {

constexpr const char* kInstructions[] = {
    " This is an adventure game.  Press escape at almost any time to exit.",
    " Press i at almost any time to see your inventory.",
    " Press e at almost any time to equip your character.",
    " Press any key to continue.",
};

constexpr Accepts kColourAccepts = Accepts::Listed("yn");

void AskForColour(Console& console) {
    console.ClearScreen();
    console.PrintLine(" Do you want this game in color?");
    console.PrintLine(" y/n");
    for (;;) {
        const std::string key = console.WaitKey(kColourAccepts);
        if (key == "y" || key == "Y") {
            console.SetColors(7, 1);
            console.ClearScreen();
            return;
        }
        // Only "y" sets colours; "n" leaves them as they are and just clears the question away.
        if (key == "n" || key == "N") {
            console.ClearScreen();
            return;
        }
    }
}

}  // namespace

void GiveStartingEquipment(Player& player) {
    player.itemCount[item::Dagger] = 1;
    // The weapon field is a float that holds an item's index, hence the cast; the count above
    // makes the equipped dagger one the player owns.
    player.weapon = static_cast<float>(item::Dagger);
    player.armor = kNoArmor;
    player.armorRating = 0;
    player.shield = kNoShield;
}

void GiveStartingGoldAndHealth(Player& player) {
    player.gold = 100;
    player.health = 100;
}

Scene StartUp(Game& game) {
    GiveStartingEquipment(game.player);

    Console& console = game.console;
    AskForColour(console);
    for (const char* line : kInstructions) console.PrintLine(line);
    // WaitKey returns a string, so the Escape character is made into a one-character string to
    // compare.
    if (console.WaitKey(kAnyKey) == std::string(1, code::Escape)) console.ExitProgram();

    GiveStartingGoldAndHealth(game.player);
    return Scene::Town;
}

}  // namespace arenatown
