/*
 * Turns libvterm's screen cells into the plain values and text the tests compare. A single cell
 * and a whole line take their text by the same rule, so a blank reads as one space in both.
 */
#include "vterm_cells.h"

namespace arenatown::pty {

namespace {

// Encodes one code point in one to four bytes, the lead byte carrying the top bits: 0x2592 is
// below 0x10000 and becomes E2 96 92.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string CellText(const VTermScreenCell& cell) {
    if (cell.chars[0] == 0) return " ";
    std::string text;
    // A cell may hold a base character and combining marks; a zero ends the list unless the array
    // is full.
    for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) AppendUtf8(text, cell.chars[k]);
    return text;
}

Color Convert(VTermScreen* screen, VTermColor color, bool foreground) {
    Color result;
    // The default flag and the index are read first, because the conversion below rewrites this
    // copy of the colour as RGB and loses both.
    result.isDefault = foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color);
    if (VTERM_COLOR_IS_INDEXED(&color)) result.index = color.indexed.idx;
    vterm_screen_convert_color_to_rgb(screen, &color);
    result.red = color.rgb.red;
    result.green = color.rgb.green;
    result.blue = color.rgb.blue;
    return result;
}

}  // namespace

Cell ReadCell(VTermScreen* screen, int row, int column) {
    VTermScreenCell cell{};
    // VTermPos counts from 0, so row 1, column 1 is asked for as 0, 0.
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    Cell result;
    result.text = CellText(cell);
    result.foreground = Convert(screen, cell.fg, true);
    result.background = Convert(screen, cell.bg, false);
    result.bold = cell.attrs.bold;
    result.blink = cell.attrs.blink;
    result.reverse = cell.attrs.reverse;
    return result;
}

std::string CellsText(int columns, const VTermScreenCell* cells) {
    std::string text;
    for (int i = 0; i < columns; ++i) text += CellText(cells[i]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace arenatown::pty
