#pragma once

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

// The first part of the starting record: a dagger, equipped, and no armour
// or shield. The rest of the record is still 0 while the colour question and
// the instructions are shown.
void GiveStartingEquipment(Player& player);
// The rest: 100 gold and 100 health, once the instructions are passed.
void GiveStartingGoldAndHealth(Player& player);

// Gives the player the starting values, asks the colour question, shows the
// instructions, and names the first scene (or ends the program on Escape).
Scene StartUp(Game& game);

}  // namespace arenatown
