/*
 * Draws a console screen by sending the terminal just the cells that differ from what it already
 * shows. Load comes first, since it reads the capabilities and glyphs the rest builds on. Draw
 * then gathers one string, with a clear or the size notice if due, the changed cells and the
 * cursor, and hands it to WriteAll. shown_, the pen and the cursor position mirror the terminal,
 * so code that sends bytes must keep them in step; ForgetScreen drops that memory.
 */
#include "console/curses/painter.h"

#include "console/curses/terminfo.h"
#include "console/curses/write_all.h"
#include "console/terminal_layout.h"

// Last: the terminal database header defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace arenatown {

namespace {

// DECSCUSR styles. The PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

std::string WithNumber(const std::string& capability, int number) {
    if (capability.empty()) return {};
    return Expand(tiparm(capability.c_str(), number));
}

bool HasFlag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

// The terminal database entry must be loaded by now. setaf and setab stay unexpanded because each
// use fills in a colour number; the sequences without a parameter are expanded once. StyleOf
// caches what it works out from the depth set here.
void Painter::Load(ColorDepth depth, const std::array<std::string, 256>& glyphs) {
    depth_ = depth;
    glyphs_ = glyphs;
    clear_ = Expand(Capability("clear").c_str());
    penReset_ = Expand(Capability("sgr0").c_str()) + Expand(Capability("op").c_str());
    bold_ = Expand(Capability("bold").c_str());
    blink_ = Expand(Capability("blink").c_str());
    setForeground_ = Capability("setaf");
    setBackground_ = Capability("setab");
    // The cursor style is taken only where Se exists, since that is what resets it at the end.
    if (!Capability("Se").empty()) cursorStyle_ = Capability("Ss");
    hide_ = Expand(Capability("civis").c_str());
    normal_ = Expand(Capability("cnorm").c_str());
    veryVisible_ = Expand(Capability("cvvis").c_str());
    // am without xenl means a character in the bottom right corner wraps at once and scrolls the
    // screen; with xenl the wrap waits for the next character.
    lastCellScrolls_ = HasFlag("am") && !HasFlag("xenl");
}

void Painter::ForgetScreen() {
    needsClear_ = true;
    noticeShown_ = false;
    penKnown_ = false;
    // Row and column -1 match no real position, so the next MoveTo sends an address.
    cursorRow_ = -1;
    cursorColumn_ = -1;
}

const CellStyle& Painter::StyleOf(Attribute attribute) {
    if (!styleKnown_[attribute]) {
        styles_[attribute] = StyleFor(attribute, depth_);
        styleKnown_[attribute] = true;
    }
    return styles_[attribute];
}

// Each pen string starts with a full reset, so going from bold to plain needs no code that turns
// bold off alone. The strings are built once per style and kept in pens_.
void Painter::SetPen(std::string& out, const CellStyle& style) {
    if (penKnown_ && pen_ == style) return;
    // A screen has few styles, and a game fewer still.
    const std::string* found = nullptr;
    for (const auto& [seen, pen] : pens_)
        if (seen == style) found = &pen;
    if (found == nullptr) {
        std::string pen = penReset_;
        if (style.foreground >= 0) pen += WithNumber(setForeground_, style.foreground);
        if (style.background >= 0) pen += WithNumber(setBackground_, style.background);
        if (style.bold) pen += bold_;
        if (style.blink) pen += blink_;
        pens_.emplace_back(style, std::move(pen));
        found = &pens_.back().second;
    }
    out += *found;
    pen_ = style;
    penKnown_ = true;
}

// Positions here count from 0, those of the screen from 1. If columns 5 and 6 of a row both
// change, the first sends an address for 4 and leaves cursorColumn_ at 5, so the second sends
// none.
void Painter::MoveTo(std::string& out, int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    out += CursorAddress(row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Painter::ClearAll(std::string& out) {
    for (auto& row : shown_) row.fill(Shown{});
    needsClear_ = false;
    if (clear_.empty()) {
        // No way to blank the terminal: every cell is written once more.
        for (auto& row : shown_) row.fill(Shown{' ', 0, Known::Stale});
        penKnown_ = false;
        cursorRow_ = -1;
        cursorColumn_ = -1;
        return;
    }
    // Blanks take the pen's background on many terminals: the default one first.
    out += penReset_ + clear_;
    pen_ = CellStyle{};
    penKnown_ = true;
    cursorRow_ = 0;
    cursorColumn_ = 0;
}

bool Painter::Unchanged(const Shown& shown, const Cell& cell) {
    switch (shown.state) {
        case Known::Cell:
            return shown.ch == cell.ch && shown.attribute == cell.attribute;
        case Known::Blank:
            // On a blanked terminal a cell needs no bytes if it would look the same: one space in
            // the default style, whatever its character code.
            return glyphs_[static_cast<unsigned char>(cell.ch)] == " " &&
                   StyleOf(cell.attribute) == CellStyle{};
        case Known::Stale:
            return false;
    }
    return false;
}

void Painter::PaintRow(std::string& out, const Screen& screen, int row, int height, int width) {
    auto& shownRow = shown_[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        Shown& shown = shownRow[static_cast<std::size_t>(column - 1)];
        if (Unchanged(shown, cell)) continue;
        // Such a terminal would scroll the whole screen up: that cell stays as it is.
        if (lastCellScrolls_ && row == height && column == width) continue;
        MoveTo(out, row - 1, column - 1);
        SetPen(out, StyleOf(cell.attribute));
        out += glyphs_[static_cast<unsigned char>(cell.ch)];
        shown = Shown{cell.ch, cell.attribute, Known::Cell};
        // At the right margin terminals differ on where the cursor stands.
        cursorColumn_ = column < width ? column : -1;
    }
}

void Painter::PaintNotice(std::string& out, int height, int width) {
    SetPen(out, CellStyle{});
    for (const PlacedText& line : TooSmallNotice(height, width)) {
        MoveTo(out, line.row, line.column);
        out += line.text;
        cursorRow_ = -1;
    }
}

// Shape 0 hides the cursor, 1 is normal and 2 marks insert mode. With a style capability, going
// from 0 to 1 sends normal_ and the underline; from 1 to 2 sends only the block.
void Painter::SetCursorShape(std::string& out, int shape) {
    if (shape == cursorShape_) return;
    if (!cursorStyle_.empty() && shape != 0) {
        // A style sets the shape but does not show a hidden cursor.
        if (cursorShape_ <= 0) out += normal_;
        out += Expand(tiparm(cursorStyle_.c_str(), shape == 2 ? kBlinkingBlock : kBlinkingUnderline));
        styleSet_ = true;
    } else if (shape == 0) {
        out += hide_;
    } else {
        // Not every terminal has a very visible cursor; the normal one will do then.
        out += shape == 2 && !veryVisible_.empty() ? veryVisible_ : normal_;
    }
    cursorShape_ = shape;
}

bool Painter::Draw(const Screen& screen, const Cursor& cursor, int height, int width) {
    std::string out;
    const Layout layout = ChooseLayout(height, width);
    if (!layout.fits) {
        if (!noticeShown_) {
            ClearAll(out);
            PaintNotice(out, height, width);
            noticeShown_ = true;
            // The console's cells are gone from the terminal.
            needsClear_ = true;
        }
        SetCursorShape(out, 0);
        return WriteAll(out);
    }
    if (needsClear_ || noticeShown_) {
        noticeShown_ = false;
        ClearAll(out);
    }
    for (int row = 1; row <= layout.rows; ++row) PaintRow(out, screen, row, height, width);
    if (cursor.visible) {
        // The cursor is held inside the painted part: with 24 layout rows, a cursor on row 25 goes
        // to row 24, address 23.
        const int row = cursor.row < layout.rows ? cursor.row : layout.rows;
        const int column = cursor.column < kColumns ? cursor.column : kColumns;
        SetCursorShape(out, cursor.insertMode ? 2 : 1);
        MoveTo(out, row - 1, column - 1);
    } else {
        // A hidden cursor may stay wherever drawing left it: no bytes spent moving it.
        SetCursorShape(out, 0);
    }
    return WriteAll(out);
}

}  // namespace arenatown
