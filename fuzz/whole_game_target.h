#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/player.h"
#include "game/scene.h"

namespace arenatown::fuzz {

// How one whole game from a fuzz input went.
struct GameOutcome {
    // The first breach seen, if any.
    std::optional<std::string> breach;
    bool exited = false;  // the program ended; otherwise the keys ran out
    bool died = false;    // it ended with the player's death
    std::array<bool, kSceneCount> visited{};
    Player player;  // as the game left it
    bool Visited(Scene scene) const { return visited[static_cast<std::size_t>(scene)]; }
};

// Plays the game from start-up with the keys and rolls of `input` on the
// virtual clock, and checks every screen presented on the way.
GameOutcome PlayWholeGame(std::span<const std::uint8_t> input);

}  // namespace arenatown::fuzz
