#pragma once

#include <string>

#include "terminals/shared/cell_style.h"

namespace arenatown {

// Whether the loaded terminal says it takes colours by red, green and blue:
// `colorterm` (the COLORTERM variable) is "truecolor" or "24bit", or the
// entry has RGB, Tc, or setrgbf and setrgbb.
bool TakesDirectColor(const char* colorterm);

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
