#include "terminals/asciicast/xterm_painter.h"

#include <algorithm>

#include "terminals/asciicast/xterm_strings.h"

namespace arenatown {

namespace {

// An unchanged run this long, inside a row's changes, is moved over rather
// than written again: about what the move costs. And an erase is used for a
// blank end of a row at least this long.
constexpr int kLongRun = 8;

// DECSCUSR styles. The PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

}  // namespace

const CellStyle& XtermPainter::StyleOf(Attribute attribute) {
    if (!styled_[attribute]) {
        styles_[attribute] = StyleFor(attribute, DepthFor(true, xterm::kColors));
        styled_[attribute] = true;
    }
    return styles_[attribute];
}

std::string_view XtermPainter::Glyph(char ch) const { return glyphs_[static_cast<unsigned char>(ch)]; }

// Whether the terminal's cell looks as `cell` would: the same glyph in the same style.
bool XtermPainter::Shows(int row, int column, const Cell& cell) {
    const Cell& shown = shown_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    return shown == cell ||
           (Glyph(shown.ch) == Glyph(cell.ch) && StyleOf(shown.attribute) == StyleOf(cell.attribute));
}

bool XtermPainter::IsBlankIn(const Cell& cell, const CellStyle& style) {
    return Glyph(cell.ch) == " " && StyleOf(cell.attribute) == style;
}

// Where the row's blank end, in the style of its last cell, is erased: from
// its start or the first change, if the changes up to `last` reach into it
// and it is worth one erase; past the row otherwise.
int XtermPainter::ErasedFrom(const Screen& screen, int row, int first, int last) {
    const CellStyle style = StyleOf(screen.At(row, kColumns).attribute);
    int from = kColumns + 1;
    while (from > 1 && IsBlankIn(screen.At(row, from - 1), style)) --from;
    if (kColumns + 1 - from < kLongRun || last < from) return kColumns + 1;
    return std::max(from, first);
}

void XtermPainter::PaintRow(std::string& out, const Screen& screen, int row) {
    const auto same = [&](int column) { return Shows(row, column, screen.At(row, column)); };
    int first = 1;
    while (first <= kColumns && same(first)) ++first;
    if (first > kColumns) return;
    int last = kColumns;
    while (same(last)) --last;
    const int erasedFrom = ErasedFrom(screen, row, first, last);
    last = std::min(last, erasedFrom - 1);
    for (int column = first; column <= last; ++column) {
        int run = 0;
        while (column + run <= last && same(column + run)) ++run;
        // A short unchanged run costs less written again than moved over.
        if (run < kLongRun)
            for (int end = column + run; column < end; ++column)
                PaintCell(out, screen.At(row, column), row, column);
        else
            column += run;
        if (column <= last) PaintCell(out, screen.At(row, column), row, column);
    }
    if (erasedFrom <= kColumns) {
        MoveTo(out, row, erasedFrom);
        SetPen(out, StyleOf(screen.At(row, kColumns).attribute));
        out += xterm::kClearLine;
    }
    auto& shownRow = shown_[static_cast<std::size_t>(row - 1)];
    std::copy(&screen.At(row, 1), &screen.At(row, 1) + kColumns, shownRow.begin());
}

void XtermPainter::PaintCell(std::string& out, const Cell& cell, int row, int column) {
    MoveTo(out, row, column);
    SetPen(out, StyleOf(cell.attribute));
    out += Glyph(cell.ch);
    // At the right margin the cursor waits to wrap: where it stands is left unknown.
    cursorColumn_ = column < kColumns ? column + 1 : 0;
}

void XtermPainter::MoveTo(std::string& out, int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    xterm::MoveTo(out, row - 1, column - 1);
    cursorRow_ = row;
    cursorColumn_ = column;
}

// Only what differs from the pen; an attribute or colour that goes off
// takes everything off first.
void XtermPainter::SetPen(std::string& out, const CellStyle& style) {
    if (pen_ == style) return;
    CellStyle from = pen_;
    if ((from.bold && !style.bold) || (from.blink && !style.blink) ||
        (from.foreground >= 0 && style.foreground < 0) || (from.background >= 0 && style.background < 0)) {
        out += xterm::kAttributesOff;
        from = CellStyle{};
    }
    if (style.foreground >= 0 && style.foreground != from.foreground)
        xterm::Foreground(out, style.foreground);
    if (style.background >= 0 && style.background != from.background)
        xterm::Background(out, style.background);
    if (style.bold && !from.bold) out += xterm::kBold;
    if (style.blink && !from.blink) out += xterm::kBlink;
    pen_ = style;
}

void XtermPainter::SetCursorShape(std::string& out, CursorShape shape) {
    if (shape == cursorShape_) return;
    if (shape == CursorShape::Hidden) {
        out += xterm::kHideCursor;
    } else {
        if (cursorShape_ != CursorShape::Underline && cursorShape_ != CursorShape::Block)
            out += xterm::kNormalCursor;
        xterm::CursorStyle(out, shape == CursorShape::Block ? kBlinkingBlock : kBlinkingUnderline);
    }
    cursorShape_ = shape;
}

std::string XtermPainter::Paint(const Screen& screen, const Cursor& cursor) {
    std::string out;
    if (!cleared_) {
        out += xterm::kAttributesOff;
        out += xterm::kClear;
        for (auto& row : shown_) row.fill(Cell{});
        pen_ = CellStyle{};
        cursorRow_ = 1;
        cursorColumn_ = 1;
        cleared_ = true;
    }
    for (int row = 1; row <= kRows; ++row) PaintRow(out, screen, row);
    if (cursor.visible) {
        SetCursorShape(out, cursor.insertMode ? CursorShape::Block : CursorShape::Underline);
        MoveTo(out, std::min(cursor.row, kRows), std::min(cursor.column, kColumns));
    } else {
        // A hidden cursor may stay wherever drawing left it.
        SetCursorShape(out, CursorShape::Hidden);
    }
    return out;
}

}  // namespace arenatown
