/*
 * Runs the game as a loop: each scene's function returns the next scene.
 */
#include "game/scene_loop.h"

namespace arenatown {

void RunScenes(Game& game, Scene first, const SceneTable& scenes) {
    Scene current = first;
    for (;;) current = scenes[static_cast<int>(current)](game);
}

}  // namespace arenatown
