/*
 * Turns the console's grid of PC codes and attributes into curses cells, which refresh then sends.
 * Draw chooses the layout first, then builds each row with StyleBits, which keeps one curses
 * attribute per PC attribute and gets its colour pair from PairFor. LoadGlyphs has to run before a
 * row with codes from 128 up is drawn, and SetDepth before the first StyleBits call, because a
 * cached style is not worked out again.
 */
#include "console/curses/drawing.h"

#include <term.h>

#include <climits>
#include <cwchar>

#include "console/code_page_437.h"
#include "console/curses/terminfo.h"
#include "console/curses/write_all.h"
#include "console/terminal_layout.h"

namespace arenatown {

void Painter::LoadGlyphs() {
    for (int code = 0; code < 256; ++code) {
        // Codes below 32 and code 127 keep this blank.
        wchar_t glyph = L' ';
        if (code >= 32 && code < 127) glyph = static_cast<wchar_t>(code);
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        std::size_t length = std::wcrtomb(bytes, glyph, &state);
        if (code >= 128) {
            const auto character = static_cast<wchar_t>(UnicodeForPcCode(static_cast<unsigned char>(code)));
            length = std::wcrtomb(bytes, character, &state);
            // The conversion gives -1 when the locale cannot encode the character; "?" then stands
            // in both tables, so curses and direct writes agree.
            const bool showable = length != static_cast<std::size_t>(-1);
            glyph = showable ? character : L'?';
            if (!showable) length = std::wcrtomb(bytes, glyph, &state);
        }
        glyphs_[static_cast<std::size_t>(code)] = glyph;
        glyphBytes_[static_cast<std::size_t>(code)].assign(bytes, length);
    }
}

// Rows that hold the PC's upper half go through the wide calls, the others
// stay on the plain ones, whose output is the same byte for byte.
void Painter::DrawWideRow(const Screen& screen, int row) {
    std::array<cchar_t, kColumns> cells{};
    for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        const wchar_t text[2] = {glyphs_[static_cast<unsigned char>(cell.ch)], L'\0'};
        const chtype bits = StyleBits(cell.attribute);
        // Attributes and pair number are separate arguments here, so the colour bits are masked
        // out of the first.
        setcchar(&cells[static_cast<std::size_t>(column - 1)], text, bits & A_ATTRIBUTES & ~A_COLOR,
                 static_cast<short>(PAIR_NUMBER(bits)), nullptr);
    }
    mvadd_wchnstr(row - 1, 0, cells.data(), kColumns);
}

short Painter::PairFor(int foreground, int background) {
    if (foreground < 0 && background < 0) return 0;
    for (const auto& [colors, pair] : pairs_)
        if (colors == std::pair<int, int>{foreground, background}) return pair;
    // Pair 0 is the terminal's default colours, so the first new combination gets 1, the next 2.
    // When the pairs run out, or pass the 255 that a chtype's colour bits can hold, the cell falls
    // back to pair 0.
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
        // Hidden (0) or unknown (-1, after ForgetCursor): make the cursor visible first. Going
        // from 1 to 2 changes only the style.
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
        // Drawn once and left standing; after a resize, ForgetNotice makes it be drawn again with
        // the new size.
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
        bool wide = false;
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.At(row, column);
            const unsigned char ch = static_cast<unsigned char>(cell.ch);
            wide = wide || ch >= 128;
            // For codes from 128 up the blank is only a placeholder, since DrawWideRow then builds
            // the whole row afresh.
            const chtype glyph = (ch >= 32 && ch < 127) ? ch : ' ';
            cells[static_cast<std::size_t>(column - 1)] = glyph | StyleBits(cell.attribute);
        }
        if (wide) {
            DrawWideRow(screen, row);
        } else {
            // This call neither wraps nor advances the cursor, so filling the last column of the
            // bottom row cannot scroll the screen.
            mvaddchnstr(row - 1, 0, cells.data(), kColumns);
        }
    }
    if (cursor.visible) {
        // The layout may show fewer rows than the cursor can reach: with 24 shown, a cursor on row
        // 25 is put on row 24, which is curses row 23.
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
