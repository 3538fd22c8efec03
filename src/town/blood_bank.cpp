/*
 * Trades the player's health for gold: one scene runs the menu, the other asks for an amount and
 * changes health and gold only once the amount has passed its checks.
 */
#include "town/blood_bank.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "game/scene_screen.h"

namespace arenatown {

namespace {

constexpr std::string_view kAmountPrompt = " How much blood do you want to donate";
constexpr std::string_view kFatalAmount = " You would die.";
constexpr std::string_view kDonated = " You feel weak. But on the other hand, you have more gold now.";

}  // namespace

Scene BloodBank(Game& game) { return RunMenu(game, kBloodBankMenu); }

Scene DonationPrompt(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    const std::int16_t donationAmount = AskAmount(game, kAmountPrompt);
    // Zero declines the donation and goes back to the street with the player unchanged.
    if (donationAmount == 0) return Scene::Street;
    if (donationAmount < 0) return Refuse(game, kNegativeAmount, Scene::DonationPrompt);
    // Equality is refused too: at health 20, 20 is turned down and 19 leaves 1.
    if (donationAmount >= player.health) return Refuse(game, kFatalAmount, Scene::DonationPrompt);
    console.PrintLine(kDonated);
    // 1 <= donationAmount < health, so health stays positive.
    player.health = static_cast<std::int16_t>(player.health - donationAmount);
    // The rate is one for one: donating 5 takes 5 health and passes 5 to AddGold.
    AddGold(player, donationAmount);
    console.Pause(2);
    return Scene::Street;
}

}  // namespace arenatown
