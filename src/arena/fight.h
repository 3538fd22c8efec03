#pragma once

#include "equipment/equip_menus.h"
#include "game/game.h"
#include "game/menu_screen.h"
#include "game/scene.h"
#include "game/scene_screen.h"

namespace arenatown {

// Printed where the cursor stands, never on a cleared screen: an unknown key
// or the equip menus bring the two lines again below what is there.
inline constexpr MenuScreen kFightMenu{
    MenuScreen::Layout::BelowCursor,
    "",
    kWhatQuestion,
    " 1) Attack  2) Equip  3) Run",
    MenuScreen::Again::Draws,
    {GoTo('1', Scene::PlayerAttack), Runs('2', EquipMenus), GoTo('3', Scene::Run), kEscapeQuits},
};

Scene Fight(Game& game);
Scene FightMenu(Game& game);
Scene PlayerAttack(Game& game);
Scene CounterAttack(Game& game);

}  // namespace arenatown
