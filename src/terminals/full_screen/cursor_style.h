#pragma once

#include <string>

#include "terminals/full_screen/terminal_environment.h"

namespace arenatown {

// How the loaded terminal sets the cursor's style (DECSCUSR's numbers) and
// gives the user's own back; both empty where it is not known to take them.
struct CursorStyleStrings {
    std::string set;    // unexpanded, the style its one parameter
    std::string reset;  // expanded
};

// The entry's Ss and Se; without them, DECSCUSR for the terminal types
// known to take it though their entries lack them, each with the style
// that gives that type's own back: an rxvt-unicode or kitty type, or a
// screen or tmux type inside tmux, which takes it itself and passes it on
// as far as its outer terminal does. GNU screen passes none on.
CursorStyleStrings CursorStyleFor(const TerminalEnvironment& environment);

}  // namespace arenatown
