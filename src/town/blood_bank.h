/*
 * Describes the blood bank's menu as constant data: its keys lead to the donation prompt or back
 * to the street, and Escape quits.
 */
#pragma once

#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

inline constexpr MenuScreen kBloodBankMenu{
    MenuScreen::Layout::Cleared,
    " You go in and walk up to the receptionist.",
    kWhatQuestion,
    " 1) Donate Blood  2) Leave",
    MenuScreen::Again::Waits,
    {GoTo('1', Scene::DonationPrompt), GoTo('2', Scene::Street), kEscapeQuits},
};

Scene BloodBank(Game& game);
Scene DonationPrompt(Game& game);

}  // namespace arenatown
