#pragma once

#include <functional>

namespace arenatown {

// Two figures of the game's own record that a reader of the line modes
// should not have to parse from the screen.
struct RecordFigures {
    int gold = 0;
    int health = 0;
};

// Asked whenever the figures are needed; 0 and 0 before the game has begun.
using Figures = std::function<RecordFigures()>;

}  // namespace arenatown
