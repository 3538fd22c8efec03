/*
 * Turns a PC text attribute into colour numbers, bold and blink for a terminal. DepthFor sorts
 * what a terminal reports into a ColorDepth, and StyleFor uses that depth to choose between packed
 * red-green-blue, the nearest palette entry and a reordered colour number. Results depend on the
 * arguments and constant tables alone, so calls share no state and need no order.
 */
#include "terminals/shared/cell_style.h"

#include <array>
#include <climits>

namespace arenatown {

namespace {

struct Rgb {
    int r, g, b;
};

// The PC's text palette.
constexpr std::array<Rgb, 16> kPcShades = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0xAA, 0x00},  // green
    {0x00, 0xAA, 0xAA},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    {0xAA, 0xAA, 0xAA},  // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x55, 0x55, 0xFF},  // light blue
    {0x55, 0xFF, 0x55},  // light green
    {0x55, 0xFF, 0xFF},  // light cyan
    {0xFF, 0x55, 0x55},  // light red
    {0xFF, 0x55, 0xFF},  // light magenta
    {0xFF, 0xFF, 0x55},  // yellow
    {0xFF, 0xFF, 0xFF},  // white
}};

// Takes entries from 16 up; a lower one would index kLevels below zero. Up to 231 they form a
// 6x6x6 cube with red changing slowest: 130 gives cube 114 = 3*36 + 1*6 + 0, so {175, 95, 0}.
Rgb PaletteShade(int entry) {
    if (entry >= 232) {
        const int grey = 8 + 10 * (entry - 232);
        return {grey, grey, grey};
    }
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    const int cube = entry - 16;
    return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

int Packed(int pcColor) {
    const Rgb& shade = kPcShades[static_cast<std::size_t>(pcColor & 0x0F)];
    return (shade.r << 16) | (shade.g << 8) | shade.b;
}

// The PC numbers its colours blue-green-red, terminals red-green-blue.
int AnsiColor(int pcColor) { return ((pcColor & 1) << 2) | (pcColor & 2) | ((pcColor & 4) >> 2); }

}  // namespace

ColorDepth DepthFor(bool hasColors, int colors, bool direct) {
    if (!hasColors || colors < 8) return ColorDepth::None;
    // Tested before the counts, which would otherwise claim a direct-colour terminal for a
    // palette.
    if (direct) return ColorDepth::Direct;
    if (colors >= 256) return ColorDepth::Palette256;
    if (colors >= 16) return ColorDepth::Sixteen;
    return ColorDepth::Eight;
}

int NearestPaletteEntry(int pcColor) {
    const Rgb want = kPcShades[static_cast<std::size_t>(pcColor & 0x0F)];
    int best = 16;
    int bestDistance = INT_MAX;
    for (int entry = 16; entry < 256; ++entry) {
        const Rgb have = PaletteShade(entry);
        const int dr = have.r - want.r, dg = have.g - want.g, db = have.b - want.b;
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest entry wins a tie. Light grey (170 each) ends at 248, whose
        // 168 is at distance 12, against 75 for the cube's 175.
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return best;
}

CellStyle StyleFor(Attribute attribute, ColorDepth depth) {
    CellStyle style;
    style.blink = Blinks(attribute);
    const int foreground = Foreground(attribute);
    const int background = Background(attribute);
    // Light grey on black is what the console starts with: the player's own
    // terminal colours stand in for it.
    if (depth == ColorDepth::None || (foreground == 7 && background == 0)) return style;
    switch (depth) {
        case ColorDepth::Direct:
            style.foreground = Packed(foreground);
            style.background = Packed(background);
            break;
        case ColorDepth::Palette256:
            style.foreground = NearestPaletteEntry(foreground);
            style.background = NearestPaletteEntry(background);
            break;
        case ColorDepth::Sixteen:
            // AnsiColor drops the bright bit, so it is added back: light blue 9 becomes 4 + 8 =
            // 12.
            style.foreground = AnsiColor(foreground & 7) + (foreground & 8);
            style.background = AnsiColor(background);
            break;
        default:
            style.foreground = AnsiColor(foreground & 7);
            style.background = AnsiColor(background);
            // Eight colours leave no number for the bright bit: yellow 14 becomes colour 3 in
            // bold.
            style.bold = (foreground & 8) != 0;
            break;
    }
    return style;
}

}  // namespace arenatown
