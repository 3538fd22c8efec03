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

void AskForColour(Console& console) {
    console.ClearScreen();
    console.PrintLine(" Do you want this game in color?");
    console.PrintLine(" y/n");
    for (;;) {
        const std::string key = console.WaitKey();
        if (key == "y" || key == "Y") {
            console.SetColors(7, 1);
            console.ClearScreen();
            return;
        }
        if (key == "n" || key == "N") {
            console.ClearScreen();
            return;
        }
    }
}

}  // namespace

Scene StartUp(Game& game) {
    Player& player = game.player;
    player.itemCount[1] = 1;
    player.weapon = 1;
    player.armor = 0;
    player.armorRating = 0;
    player.shield = 3;

    Console& console = game.console;
    AskForColour(console);
    for (const char* line : kInstructions) console.PrintLine(line);
    if (console.WaitKey() == std::string(1, code::Escape)) console.ExitProgram();

    player.gold = 100;
    player.health = 100;
    return Scene::Town;
}

}  // namespace arenatown
