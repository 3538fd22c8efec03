#pragma once

#include <string>
#include <vector>

namespace arenatown {

// Which of the 80x25 console's rows the terminal can show.
struct Layout {
    bool fits = false;  // at least 80x24
    int rows = 0;       // rows of the console shown, 24 or 25, when it fits
};
Layout ChooseLayout(int terminalRows, int terminalColumns);

// The centred sentence shown on a terminal too small for the console: one
// entry per terminal line it takes, 0-based positions, clipped to the terminal.
struct PlacedText {
    int row;
    int column;
    std::string text;
};
std::vector<PlacedText> TooSmallNotice(int terminalRows, int terminalColumns);

}  // namespace arenatown
