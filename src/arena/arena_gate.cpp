/*
 * Plays the sign-up booth by running its declared menu.
 */
#include "arena/arena_gate.h"

namespace arenatown {

Scene ArenaGate(Game& game) { return RunMenu(game, kArenaGateMenu); }

}  // namespace arenatown
