#pragma once

#include <string>
#include <string_view>

#include "game/game.h"

namespace arenatown {

inline constexpr std::string_view kWhereQuestion = " Where do you want to go?";
inline constexpr std::string_view kWhatQuestion = " What do you want to do?";

// Clears the screen, prints the description, the question and the choices from
// row 1 and draws the status line: what a scene shows before its key loop.
void DrawScene(Game& game, std::string_view description, std::string_view question, std::string_view choices);

// True when the key is the letter in either case ("i" or "I").
bool IsLetterKey(const std::string& key, char lowerCase);

bool IsEscapeKey(const std::string& key);

}  // namespace arenatown
