#pragma once

#include "console/screen.h"

namespace arenatown {

// What the terminal can do with colour.
enum class ColorDepth {
    None,        // plain text only
    Eight,       // 8 colours; bright foregrounds by bold
    Sixteen,     // colours 8 to 15 are the bright ones
    Palette256,  // the xterm 256-colour palette
    Direct,      // any colour by its red, green and blue: the PC's own shades
};
// `direct`: the terminal says it takes colours by red, green and blue.
ColorDepth DepthFor(bool hasColors, int colors, bool direct = false);

// How to show one PC attribute: terminal colour numbers (-1 for the
// terminal's own default colour; 0xRRGGBB at Direct depth), bold and blink.
struct CellStyle {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
CellStyle StyleFor(Attribute attribute, ColorDepth depth);

// The entry of the 256-colour palette, 16 to 255, nearest a PC colour 0 to 15.
// Entries 0 to 15 are left out because colour themes redefine them.
int NearestPaletteEntry(int pcColor);

}  // namespace arenatown
