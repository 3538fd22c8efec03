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
    AppendNumber(out, color);
    out += 'm';
}

}  // namespace

void AppendNumber(std::string& out, int number) {
    if (number < 0) {
        out += '-';
        number = -number;
    }
    if (number >= 10) AppendNumber(out, number / 10);
    out += static_cast<char>('0' + number % 10);
}

void MoveTo(std::string& out, int row, int column) {
    out += kCsi;
    AppendNumber(out, row + 1);
    out += ';';
    AppendNumber(out, column + 1);
    out += 'H';
}

void Foreground(std::string& out, int color) { Color(out, color, "3", "9", "38;5;"); }

void Background(std::string& out, int color) { Color(out, color, "4", "10", "48;5;"); }

void CursorStyle(std::string& out, int style) {
    out += kCsi;
    AppendNumber(out, style);
    out += " q";
}

}  // namespace arenatown::xterm
