/*
 * Describes the hospital's menu as constant data: its keys lead to the healing prompt or back to
 * the street, and Escape quits.
 */
#pragma once

#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

inline constexpr MenuScreen kHospitalMenu{
    MenuScreen::Layout::Cleared,
    " You walk in and are quickly escorted by a nurse.",
    kWhatQuestion,
    " 1) Get Healed  2) Leave",
    MenuScreen::Again::Waits,
    {GoTo('1', Scene::HealingPrompt), GoTo('2', Scene::Street), kEscapeQuits},
};

Scene Hospital(Game& game);
Scene HealingPrompt(Game& game);

}  // namespace arenatown
