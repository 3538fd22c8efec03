#pragma once

#include <array>

#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

using SceneFunction = Scene (*)(Game&);
// The function of every scene, indexed by Scene.
using SceneTable = std::array<SceneFunction, kSceneCount>;

// Runs scene after scene, from `first`, until the program exits.
[[noreturn]] void RunScenes(Game& game, Scene first, const SceneTable& scenes);

}  // namespace arenatown
