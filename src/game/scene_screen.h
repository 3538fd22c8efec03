#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

inline constexpr std::string_view kWhereQuestion = " Where do you want to go?";
inline constexpr std::string_view kWhatQuestion = " What do you want to do?";

// Refusals that more than one scene gives.
inline constexpr std::string_view kNegativeAmount = " Now that's just stupid.";
inline constexpr std::string_view kNotEnoughGold = " You don't have enough gold.";

// Clears the screen, prints the description, the question and the choices from
// row 1 and draws the status line: what a scene shows before its key loop.
void DrawScene(Game& game, std::string_view description, std::string_view question, std::string_view choices);

// Asks for an amount on row 1 of a screen that shows only the status line.
std::int16_t AskAmount(Game& game, std::string_view prompt);

// Prints a refusal where the cursor stands, lets it be read for a second, and
// names the scene that asks again.
Scene Refuse(Game& game, std::string_view line, Scene again);

// True when the key is the letter in either case ("i" or "I").
bool IsLetterKey(const std::string& key, char lowerCase);

bool IsEscapeKey(const std::string& key);

}  // namespace arenatown
