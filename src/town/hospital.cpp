/*
 * Runs the hospital's menu and sells healing at one gold a point. The prompt checks the amount
 * before it changes the player, and a refusal names the prompt as the next scene, so that the
 * question comes up again.
 */
#include "town/hospital.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "game/scene_screen.h"

namespace arenatown {

namespace {

constexpr int kFullHealth = 100;
// The smallest amount that earns the warmer closing line.
constexpr int kMuchBetterFrom = 21;

constexpr std::string_view kAmountPrompt = " How much do you want to get healed";
constexpr std::string_view kBeyondFullHealth = " You can't be healed beyond full health.";
constexpr std::string_view kFeelBetter = " You feel better.";
constexpr std::string_view kFeelMuchBetter = " You feel much better.";

}  // namespace

Scene Hospital(Game& game) { return RunMenu(game, kHospitalMenu); }

Scene HealingPrompt(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    const std::int16_t healingAmount = AskAmount(game, kAmountPrompt);
    // Zero is the way out without buying; it also leads to the street.
    if (healingAmount == 0) return Scene::Street;
    if (healingAmount < 0) return Refuse(game, kNegativeAmount, Scene::HealingPrompt);
    // Summed in int: a 16-bit sum would wrap a large amount round to a small one.
    if (int{player.health} + int{healingAmount} > kFullHealth)
        return Refuse(game, kBeyondFullHealth, Scene::HealingPrompt);
    // Must precede the two writes below, which then keep gold at zero or more: 30 gold buys 30
    // points, and 31 is refused.
    if (player.gold < healingAmount) return Refuse(game, kNotEnoughGold, Scene::HealingPrompt);
    player.health = static_cast<std::int16_t>(player.health + healingAmount);
    player.gold = static_cast<std::int16_t>(player.gold - healingAmount);
    // 20 points still get the plain line, 21 the warmer one.
    console.PrintLine(healingAmount < kMuchBetterFrom ? kFeelBetter : kFeelMuchBetter);
    console.Pause(1);
    return Scene::Street;
}

}  // namespace arenatown
