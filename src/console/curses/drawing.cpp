#include "console/curses/drawing.h"

#include <term.h>

#include "console/curses/terminfo.h"
#include "console/curses/write_all.h"
#include "console/terminal_layout.h"

namespace arenatown {

short Painter::PairFor(int foreground, int background) {
    if (foreground < 0 && background < 0) return 0;
    for (const auto& [colors, pair] : pairs_)
        if (colors == std::pair<int, int>{foreground, background}) return pair;
    const int next = static_cast<int>(pairs_.size()) + 1;
    if (next >= COLOR_PAIRS || next > 255) return 0;
    const short pair = static_cast<short>(next);
    if (init_pair(pair, static_cast<short>(foreground), static_cast<short>(background)) != OK) return 0;
    pairs_.push_back({{foreground, background}, pair});
    return pair;
}

chtype Painter::StyleBits(Attribute attribute) {
    if (!styleKnown_[attribute]) {
        const CellStyle style = StyleFor(attribute, depth_);
        chtype bits = COLOR_PAIR(PairFor(style.foreground, style.background));
        if (style.bold) bits |= A_BOLD;
        if (style.blink) bits |= A_BLINK;
        styleCache_[attribute] = bits;
        styleKnown_[attribute] = true;
    }
    return styleCache_[attribute];
}

namespace {

// DECSCUSR styles. The PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

}  // namespace

void Painter::FindCursorStyles() { hasStyles_ = !Capability("Ss").empty() && !Capability("Se").empty(); }

void Painter::SetCursorShape(int shape) {
    if (shape == cursorShape_) return;
    if (hasStyles_ && shape != 0) {
        if (cursorShape_ <= 0) curs_set(1);
        // Past curses' buffer, after the visibility it has just sent: a cursor
        // style does not depend on where the drawing stands.
        WriteAll(Expand(tiparm(Capability("Ss").c_str(), shape == 2 ? kBlinkingBlock : kBlinkingUnderline)));
        styleSet_ = true;
    } else if (curs_set(shape) == ERR && shape == 2) {
        // Not every terminal has a very visible cursor; the normal one will do then.
        curs_set(1);
    }
    cursorShape_ = shape;
    // A hidden cursor may stay wherever drawing left it: no bytes spent moving it.
    leaveok(stdscr, shape == 0 ? TRUE : FALSE);
}

void Painter::Draw(const Screen& screen, const Cursor& cursor) {
    const Layout layout = ChooseLayout(LINES, COLS);
    if (!layout.fits) {
        if (!noticeShown_) {
            erase();
            for (const PlacedText& line : TooSmallNotice(LINES, COLS))
                mvaddnstr(line.row, line.column, line.text.c_str(), static_cast<int>(line.text.size()));
            noticeShown_ = true;
        }
        SetCursorShape(0);
        refresh();
        return;
    }
    if (noticeShown_) {
        erase();
        noticeShown_ = false;
    }
    std::array<chtype, kColumns + 1> cells{};
    for (int row = 1; row <= layout.rows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.At(row, column);
            const unsigned char ch = static_cast<unsigned char>(cell.ch);
            const chtype glyph = (ch >= 32 && ch < 127) ? ch : ' ';
            cells[static_cast<std::size_t>(column - 1)] = glyph | StyleBits(cell.attribute);
        }
        mvaddchnstr(row - 1, 0, cells.data(), kColumns);
    }
    if (cursor.visible) {
        const int row = cursor.row < layout.rows ? cursor.row : layout.rows;
        const int column = cursor.column < kColumns ? cursor.column : kColumns;
        SetCursorShape(cursor.insertMode ? 2 : 1);
        move(row - 1, column - 1);
    } else {
        SetCursorShape(0);
    }
    refresh();
}

}  // namespace arenatown
