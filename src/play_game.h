#pragma once

#include "game/game.h"
#include "game/scene.h"
#include "game/scene_loop.h"

namespace arenatown {

// Start-up, then the scenes, until the program exits (ProgramExit).
[[noreturn]] void PlayGame(Game& game);
// PlayGame to its end, shown on the terminal as the end: the status to exit with.
int PlayToTheEnd(Game& game);
// The scenes from `first`, for tests that start in the middle of a game.
[[noreturn]] void PlayFrom(Game& game, Scene first);
// The function the game runs for `scene`, for tests that play some scenes only.
SceneFunction SceneFunctionOf(Scene scene);

}  // namespace arenatown
