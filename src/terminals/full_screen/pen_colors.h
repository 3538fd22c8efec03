#pragma once

#include <string>

#include "terminals/full_screen/terminal_environment.h"
#include "terminals/shared/cell_style.h"

namespace arenatown {

// Whether the loaded terminal says it takes colours by red, green and blue:
// the entry has RGB, Tc, or setrgbf and setrgbb, or COLORTERM is
// "truecolor" or "24bit". Inside GNU screen COLORTERM was set by the terminal
// around it, not by screen, which drops direct colour: there it is not taken
// at its word.
bool TakesDirectColor(const TerminalEnvironment& environment);

// How the loaded terminal is drawn in colour; none without `colours` (the
// player's answer, NO_COLOR) or without colours in its entry.
ColorDepth ColorDepthFor(bool colours, const TerminalEnvironment& environment);

// The bytes that set the pen's colours, as CellStyle numbers them at each depth.
class PenColors {
public:
    // Looks up the terminal's strings; after the terminal database is loaded.
    void Load();
    // Empty where the terminal has no way to set that colour.
    std::string Foreground(int color, ColorDepth depth) const;
    std::string Background(int color, ColorDepth depth) const;

private:
    std::string palette_[2];  // setaf, setab
    std::string direct_[2];   // setrgbf, setrgbb
    std::string Set(int layer, int color, ColorDepth depth) const;
};

}  // namespace arenatown
