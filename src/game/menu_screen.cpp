/*
 * Draws a declared menu and turns keys into its choices until one names the next scene. A
 * subroutine's choice or an unlisted key stays in the loop, and the menu's own setting decides
 * whether it is drawn again.
 */
#include "game/menu_screen.h"

#include <string>

#include "game/scene_screen.h"

namespace arenatown {

namespace {

void Draw(Game& game, const MenuScreen& menu) {
    if (menu.layout == MenuScreen::Layout::Cleared) {
        DrawScene(game, menu.description, menu.question, menu.choicesLine);
        return;
    }
    game.console.PrintLine(menu.question);
    game.console.PrintLine(menu.choicesLine);
}

}  // namespace

Scene RunMenu(Game& game, const MenuScreen& menu) {
    const Accepts accepts = menu.accepts();
    Draw(game, menu);
    for (;;) {
        const std::string key = game.console.WaitKey(accepts);
        if (const MenuChoice* choice = menu.Find(key)) {
            switch (choice->does) {
                case MenuChoice::Does::GoTo:
                    if (choice->first != nullptr) choice->first(game);
                    return choice->next;
                case MenuChoice::Does::Runs:
                    choice->first(game);
                    // Leaves the switch but not the loop, so the redraw below also follows a
                    // subroutine, which may have cleared the screen.
                    break;
                case MenuChoice::Does::Quits:
                    game.console.ExitProgram();
            }
        }
        if (menu.again == MenuScreen::Again::Draws) Draw(game, menu);
    }
}

}  // namespace arenatown
