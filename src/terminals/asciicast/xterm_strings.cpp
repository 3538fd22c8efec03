#include "terminals/asciicast/xterm_strings.h"

namespace arenatown::xterm {

namespace {

constexpr std::string_view kCsi = "\x1b[";

// setaf and setab: the first eight colours and the bright eight by their
// own numbers, the rest of the palette by its index.
void Color(std::string& out, int color, std::string_view normal, std::string_view bright,
           std::string_view indexed) {
    out += kCsi;
    if (color < 8) {
        out += normal;
    } else if (color < 16) {
        out += bright;
        color -= 8;
    } else {
        out += indexed;
    }
    out += std::to_string(color);
    out += 'm';
}

}  // namespace

void MoveTo(std::string& out, int row, int column) {
    out += kCsi;
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

void Foreground(std::string& out, int color) { Color(out, color, "3", "9", "38;5;"); }

void Background(std::string& out, int color) { Color(out, color, "4", "10", "48;5;"); }

void CursorStyle(std::string& out, int style) {
    out += kCsi;
    out += std::to_string(style);
    out += " q";
}

}  // namespace arenatown::xterm
