/*
 * Holds the screen and key helpers that scenes share: drawing a scene, asking for an amount,
 * refusing a request and matching keys.
 */
#include "game/scene_screen.h"

#include <cctype>

#include "console/key.h"
#include "game/status_line.h"

namespace arenatown {

void DrawScene(Game& game, std::string_view description, std::string_view question,
               std::string_view choices) {
    Console& console = game.console;
    console.ClearScreen();
    console.PrintLine(description);
    console.PrintLine(question);
    console.PrintLine(choices);
    StatusLine(game);
}

std::int16_t AskAmount(Game& game, std::string_view prompt) {
    game.console.ClearScreen();
    StatusLine(game);
    // The status line is drawn first, so the cursor must return to the top for the prompt.
    game.console.MoveCursor(1, 1);
    return game.console.ReadNumber(prompt);
}

Scene Refuse(Game& game, std::string_view line, Scene again) {
    game.console.PrintLine(line);
    // Without the pause, a next scene that clears the screen would wipe the line before it could
    // be read.
    game.console.Pause(1);
    return again;
}

bool IsLetterKey(const std::string& key, char lowerCase) {
    // The cast matters because toupper is undefined for negative char values.
    const char upperCase = static_cast<char>(std::toupper(static_cast<unsigned char>(lowerCase)));
    return key == std::string(1, lowerCase) || key == std::string(1, upperCase);
}

bool IsEscapeKey(const std::string& key) { return key == std::string(1, code::Escape); }

}  // namespace arenatown
