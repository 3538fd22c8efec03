#include "terminals/full_screen/pen_colors.h"

#include <string_view>

#include "terminals/full_screen/terminfo.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

constexpr int kForeground = 0;
constexpr int kBackground = 1;

// RGB may be a flag, a number or a string, by what the entry's author chose.
bool HasRgb() {
    if (Flag(FlagCap::Rgb) || Number(NumberCap::Rgb) > 0) return true;
    return !Capability(StringCap::Rgb).empty();
}

}  // namespace

bool TakesDirectColor(const TerminalEnvironment& environment) {
    if (HasRgb() || Flag(FlagCap::Tc)) return true;
    if (!Capability(StringCap::Setrgbf).empty() && !Capability(StringCap::Setrgbb).empty()) return true;
    if (environment.colorterm == nullptr || InsideMultiplexer(environment) == Multiplexer::Screen)
        return false;
    const std::string_view said = environment.colorterm;
    return said == "truecolor" || said == "24bit";
}

ColorDepth ColorDepthFor(bool colours, const TerminalEnvironment& environment) {
    if (!colours || Capability(StringCap::Setaf).empty() || Capability(StringCap::Setab).empty())
        return ColorDepth::None;
    const int colors = Number(NumberCap::Colors);
    return DepthFor(colors > 0, colors, TakesDirectColor(environment));
}

void PenColors::Load() {
    palette_[kForeground] = Capability(StringCap::Setaf);
    palette_[kBackground] = Capability(StringCap::Setab);
    direct_[kForeground] = Capability(StringCap::Setrgbf);
    direct_[kBackground] = Capability(StringCap::Setrgbb);
}

std::string PenColors::Foreground(int color, ColorDepth depth) const {
    return Set(kForeground, color, depth);
}

std::string PenColors::Background(int color, ColorDepth depth) const {
    return Set(kBackground, color, depth);
}

std::string PenColors::Set(int layer, int color, ColorDepth depth) const {
    if (depth != ColorDepth::Direct) {
        const std::string& set = palette_[layer];
        return set.empty() ? std::string() : Expand(tiparm(set.c_str(), color));
    }
    const int red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    if (const std::string& set = direct_[layer]; !set.empty())
        return Expand(tiparm(set.c_str(), red, green, blue));
    // An entry with RGB has setaf take 0xRRGGBB, but reads 0 to 7 as its
    // themed colours, which leaves the PC's black out of reach; this form
    // every direct-colour terminal takes.
    return "\x1b[" + std::string(layer == kForeground ? "38" : "48") + ";2;" + std::to_string(red) + ";" +
           std::to_string(green) + ";" + std::to_string(blue) + "m";
}

}  // namespace arenatown
