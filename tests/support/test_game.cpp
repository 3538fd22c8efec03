/*
 * Wraps each way into the game in a lambda for Run, which turns a thrown program exit or end of
 * script into a RunEnd.
 */
#include "test_game.h"

#include "play_game.h"

namespace arenatown::testing {

RunEnd TestGame::Play() {
    return Run([&] { PlayGame(game); });
}

RunEnd TestGame::PlayFrom(Scene first) {
    return Run([&] { arenatown::PlayFrom(game, first); });
}

void TestGame::StartingPlayer() {
    Player& p = game.player;
    p.itemCount[1] = 1;
    p.weapon = 1;
    p.armor = 0;
    p.armorRating = 0;
    p.shield = 3;
    p.gold = 100;
    p.health = 100;
}

}  // namespace arenatown::testing
