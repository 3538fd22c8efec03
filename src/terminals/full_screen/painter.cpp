#include "terminals/full_screen/painter.h"

#include <utility>

#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/terminal_layout.h"
#include "terminals/shared/write_all.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

// DECSCUSR styles. The PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

// Fewer cells than this, unchanged between changed ones, are written again
// rather than moved over: a move costs about as many bytes. And an erase is
// used for at least this many changed blanks, its cost with the move to it.
constexpr int kShortRun = 4;

std::string WithNumber(const std::string& capability, int number) {
    if (capability.empty()) return {};
    return Expand(tiparm(capability.c_str(), number));
}

void KeepShorter(std::string& best, std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

// Whether the row holds `cell` in every column, as blank rows do: such a row
// is judged by that one cell.
bool RowHolds(const Screen& screen, int row, const Cell& cell) {
    if (const Cell* fill = screen.Fill(row)) return *fill == cell;
    const Cell* cells = &screen.At(row, 1);
    for (const Cell* c = cells; c != cells + kColumns; ++c)
        if (*c != cell) return false;
    return true;
}

}  // namespace

void Painter::Load(ColorDepth depth, const GlyphTable& glyphs, CursorStyleStrings cursorStyle) {
    depth_ = depth;
    glyphs_ = &glyphs;
    styleSlot_.fill(0);
    stylesUsed_ = 0;
    pens_.fill({});
    clear_ = Expand(Capability(StringCap::Clear).c_str());
    attributesOff_ = Expand(Capability(StringCap::Sgr0).c_str());
    originalColors_ = Expand(Capability(StringCap::Op).c_str());
    bold_ = Expand(Capability(StringCap::Bold).c_str());
    blink_ = Expand(Capability(StringCap::Blink).c_str());
    colors_.Load();
    address_ = Capability(StringCap::Cup);
    toColumn_ = Capability(StringCap::Hpa);
    toRow_ = Capability(StringCap::Vpa);
    right_ = Capability(StringCap::Cuf);
    return_ = Expand(Capability(StringCap::Cr).c_str());
    home_ = Expand(Capability(StringCap::Home).c_str());
    clearLine_ = Expand(Capability(StringCap::El).c_str());
    clearBelow_ = Expand(Capability(StringCap::Ed).c_str());
    cursorStyle_ = std::move(cursorStyle);
    hide_ = Expand(Capability(StringCap::Civis).c_str());
    normal_ = Expand(Capability(StringCap::Cnorm).c_str());
    veryVisible_ = Expand(Capability(StringCap::Cvvis).c_str());
    backgroundErases_ = Flag(FlagCap::Bce);
    lastCellScrolls_ = Flag(FlagCap::Am) && !Flag(FlagCap::Xenl);
}

void Painter::ForgetScreen() {
    current_ = false;
    needsClear_ = true;
    noticeShown_ = false;
    penKnown_ = false;
    cursorRow_ = -1;
    cursorColumn_ = -1;
}

CellStyle Painter::StyleOf(Attribute attribute) {
    if (const int slot = styleSlot_[attribute]; slot > 0) return styles_[static_cast<std::size_t>(slot - 1)];
    const CellStyle style = StyleFor(attribute, depth_);
    if (stylesUsed_ < kStyleSlots) {
        styles_[static_cast<std::size_t>(stylesUsed_)] = style;
        styleSlot_[attribute] = static_cast<std::uint8_t>(++stylesUsed_);
    }
    return style;
}

const std::string& Painter::PenFor(Attribute attribute) {
    const CellStyle style = StyleOf(attribute);
    const int slot = styleSlot_[attribute];
    std::string& pen = slot > 0 ? pens_[static_cast<std::size_t>(slot - 1)] : unslottedPen_;
    if (slot == 0 || pen.empty()) {
        pen = PenReset();
        AddToPen(pen, CellStyle{}, style);
    }
    return pen;
}

Painter::Shown Painter::ShownAt(int row, int column) const {
    if (!rowWritten_[static_cast<std::size_t>(row - 1)]) return Shown{' ', 0, Known::Blank};
    return shown_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void Painter::Remember(int row, int column, const Cell& cell) {
    auto& shownRow = shown_[static_cast<std::size_t>(row - 1)];
    if (!rowWritten_[static_cast<std::size_t>(row - 1)]) {
        shownRow.fill(Shown{' ', 0, Known::Blank});
        rowWritten_[static_cast<std::size_t>(row - 1)] = true;
    }
    shownRow[static_cast<std::size_t>(column - 1)] = Shown{cell.ch, cell.attribute, Known::Cell};
}

// Sends only what differs from the pen the terminal has; attributes that
// go off take everything off first, as no string turns one off alone.
void Painter::SetPen(std::string& out, const CellStyle& style) {
    if (penKnown_ && pen_ == style) return;
    CellStyle from = pen_;
    const bool toDefaultColor =
        (style.foreground < 0 && from.foreground >= 0) || (style.background < 0 && from.background >= 0);
    if (!penKnown_ || (from.bold && !style.bold) || (from.blink && !style.blink) ||
        (toDefaultColor && originalColors_.empty())) {
        out += PenReset();
        from = CellStyle{};
    } else if (toDefaultColor) {
        out += originalColors_;
        from.foreground = -1;
        from.background = -1;
    }
    AddToPen(out, from, style);
    pen_ = style;
    penKnown_ = true;
}

// What `style` has that the pen, showing `from`, lacks.
void Painter::AddToPen(std::string& out, const CellStyle& from, const CellStyle& style) const {
    if (style.foreground >= 0 && style.foreground != from.foreground)
        out += colors_.Foreground(style.foreground, depth_);
    if (style.background >= 0 && style.background != from.background)
        out += colors_.Background(style.background, depth_);
    if (style.bold && !from.bold) out += bold_;
    if (style.blink && !from.blink) out += blink_;
}

// The shortest of the ways the terminal has to put the cursor there.
void Painter::MoveTo(std::string& out, int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    std::string best = Expand(tiparm(address_.c_str(), row, column));
    if (row == 0 && column == 0) KeepShorter(best, home_);
    if (row == cursorRow_) {
        if (column == 0) KeepShorter(best, return_);
        KeepShorter(best, WithNumber(toColumn_, column));
        if (cursorColumn_ >= 0 && column > cursorColumn_)
            KeepShorter(best, WithNumber(right_, column - cursorColumn_));
    } else if (column == cursorColumn_) {
        KeepShorter(best, WithNumber(toRow_, row));
    } else if (column == 0 && !return_.empty()) {
        const std::string down = WithNumber(toRow_, row);
        if (!down.empty()) KeepShorter(best, return_ + down);
    }
    out += best;
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Painter::ClearAll(std::string& out) {
    rowWritten_.fill(false);
    needsClear_ = false;
    if (clear_.empty()) {
        // No way to blank the terminal: every cell is written once more.
        for (auto& row : shown_) row.fill(Shown{' ', 0, Known::Stale});
        rowWritten_.fill(true);
        penKnown_ = false;
        cursorRow_ = -1;
        cursorColumn_ = -1;
        return;
    }
    // Blanks take the pen's background on many terminals: the default one first.
    out += PenReset() + clear_;
    pen_ = CellStyle{};
    penKnown_ = true;
    cursorRow_ = 0;
    cursorColumn_ = 0;
}

// How many cells of `row` would change on the terminal were all of them `cell`.
int Painter::ChangedAgainst(int row, const Cell& cell) {
    if (!rowWritten_[static_cast<std::size_t>(row - 1)])
        return Unchanged(Shown{' ', 0, Known::Blank}, cell) ? 0 : kColumns;
    int changed = 0;
    for (const Shown& shown : shown_[static_cast<std::size_t>(row - 1)])
        if (!Unchanged(shown, cell)) ++changed;
    return changed;
}

bool Painter::Unchanged(const Shown& shown, const Cell& cell) {
    switch (shown.state) {
        case Known::Cell:
            return shown.ch == cell.ch && shown.attribute == cell.attribute;
        case Known::Blank:
            return IsBlank(cell) && StyleOf(cell.attribute) == CellStyle{};
        case Known::Stale:
            return false;
    }
    return false;
}

// Whether erasing with `style` as the pen leaves blanks in that style;
// `toTheEdges`: the erase reaches no cell outside the console.
bool Painter::Erases(const CellStyle& style, bool toTheEdges) const {
    return style.background < 0 || (backgroundErases_ && toTheEdges);
}

// The first of the last rows that are blanks of one style, all worth one
// erase to the bottom, or `rows` + 1.
int Painter::BlankRowsFrom(const Screen& screen, int rows, bool toTheEdges) {
    const Cell& corner = screen.At(rows, kColumns);
    if (clearBelow_.empty() || !IsBlank(corner) || !Erases(StyleOf(corner.attribute), toTheEdges))
        return rows + 1;
    const CellStyle& style = StyleOf(corner.attribute);
    int from = rows + 1;
    int changed = 0;
    for (int row = rows; row >= 1; --row) {
        if (RowHolds(screen, row, corner)) {
            changed += ChangedAgainst(row, corner);
            from = row;
            continue;
        }
        int rowChanged = 0;
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.At(row, column);
            if (!IsBlank(cell) || StyleOf(cell.attribute) != style)
                return changed >= kShortRun ? from : rows + 1;
            if (!Unchanged(ShownAt(row, column), cell)) ++rowChanged;
        }
        changed += rowChanged;
        from = row;
    }
    return changed >= kShortRun ? from : rows + 1;
}

// The first column of the row's end that is blanks of one style, worth an
// erase to the end of the line, or past the console.
int Painter::BlankTail(const Screen& screen, int row, int last, bool toTheEdge) {
    const Cell& end = screen.At(row, kColumns);
    if (clearLine_.empty() || last == 0 || !IsBlank(end) || !Erases(StyleOf(end.attribute), toTheEdge))
        return kColumns + 1;
    const CellStyle& style = StyleOf(end.attribute);
    int from = kColumns;
    while (from > 1 && IsBlank(screen.At(row, from - 1)) &&
           StyleOf(screen.At(row, from - 1).attribute) == style)
        --from;
    int changed = 0;
    for (int column = from; column <= kColumns; ++column)
        if (!Unchanged(ShownAt(row, column), screen.At(row, column))) ++changed;
    return changed >= kShortRun ? from : kColumns + 1;
}

void Painter::PaintCell(std::string& out, const Cell& cell, int row, int column, int height, int width) {
    // Such a terminal would scroll the whole screen up: that cell stays as it is.
    if (lastCellScrolls_ && row == height && column == width) return;
    MoveTo(out, row - 1, column - 1);
    SetPen(out, StyleOf(cell.attribute));
    out += Glyph(cell.ch);
    Remember(row, column, cell);
    // At the right margin terminals differ on where the cursor stands.
    cursorColumn_ = column < width ? column : -1;
}

void Painter::PaintRow(std::string& out, const Screen& screen, int row, int height, int width) {
    // One cell throughout, all of it as the terminal shows it: nothing to write.
    if (const Cell& first = screen.At(row, 1);
        RowHolds(screen, row, first) && ChangedAgainst(row, first) == 0)
        return;
    const auto unchanged = [&](int column) {
        return Unchanged(ShownAt(row, column), screen.At(row, column));
    };
    int last = kColumns;
    while (last > 0 && unchanged(last)) --last;
    const int tail = BlankTail(screen, row, last, width == kColumns);
    if (tail <= kColumns) last = tail - 1;
    for (int column = 1; column <= last;) {
        if (!unchanged(column)) {
            PaintCell(out, screen.At(row, column), row, column, height, width);
            ++column;
            continue;
        }
        int end = column;
        while (end <= last && unchanged(end)) ++end;
        // A short run in the pen, right where the cursor stands, is cheaper written again.
        bool rewrite = end - column < kShortRun && cursorRow_ == row - 1 && cursorColumn_ == column - 1;
        for (int c = column; rewrite && c < end; ++c) {
            const Cell& cell = screen.At(row, c);
            rewrite = penKnown_ && StyleOf(cell.attribute) == pen_ && Glyph(cell.ch).size() == 1;
        }
        for (int c = column; rewrite && c < end; ++c)
            PaintCell(out, screen.At(row, c), row, c, height, width);
        column = end;
    }
    if (tail > kColumns) return;
    MoveTo(out, row - 1, tail - 1);
    SetPen(out, StyleOf(screen.At(row, tail).attribute));
    out += clearLine_;
    for (int column = tail; column <= kColumns; ++column) Remember(row, column, screen.At(row, column));
}

void Painter::EraseRows(std::string& out, const Screen& screen, int fromRow, int rows) {
    MoveTo(out, fromRow - 1, 0);
    SetPen(out, StyleOf(screen.At(fromRow, 1).attribute));
    out += clearBelow_;
    // Blanks in the terminal's own colours are what a clear leaves: such rows
    // need no table of their own.
    const bool asCleared = StyleOf(screen.At(fromRow, 1).attribute) == CellStyle{};
    for (int row = fromRow; row <= rows; ++row) {
        if (asCleared) {
            rowWritten_[static_cast<std::size_t>(row - 1)] = false;
            continue;
        }
        for (int column = 1; column <= kColumns; ++column) Remember(row, column, screen.At(row, column));
    }
}

void Painter::PaintNotice(std::string& out, int height, int width) {
    SetPen(out, CellStyle{});
    for (const PlacedText& line : TooSmallNotice(height, width)) {
        MoveTo(out, line.row, line.column);
        out += line.text;
        cursorColumn_ = -1;
    }
}

void Painter::SetCursorShape(std::string& out, CursorShape shape) {
    if (shape == cursorShape_) return;
    if (!cursorStyle_.set.empty() && shape != CursorShape::Hidden) {
        if (!IsShowing(cursorShape_)) out += normal_;
        out += Expand(tiparm(cursorStyle_.set.c_str(),
                             shape == CursorShape::Block ? kBlinkingBlock : kBlinkingUnderline));
        styleSet_ = true;
    } else if (shape == CursorShape::Hidden) {
        out += hide_;
    } else if (shape == CursorShape::Block && !veryVisible_.empty()) {
        // On some terminals (screen's \E[34l) the very visible cursor does
        // not undo a hidden one: the normal cursor does.
        if (!IsShowing(cursorShape_)) out += normal_;
        out += veryVisible_;
    } else {
        // Not every terminal has a very visible cursor; the normal one will do then.
        out += normal_;
    }
    cursorShape_ = shape;
}

bool Painter::Draw(const Screen& screen, const Cursor& cursor, int height, int width) {
    return WriteAll(Paint(screen, cursor, height, width));
}

std::string Painter::Paint(const Screen& screen, const Cursor& cursor, int height, int width) {
    std::string out = TakePrefix();
    const Layout layout = ChooseLayout(height, width);
    current_ = layout.fits;
    paintedHeight_ = height;
    paintedWidth_ = width;
    if (!layout.fits) {
        if (!noticeShown_) {
            ClearAll(out);
            PaintNotice(out, height, width);
            noticeShown_ = true;
            // The console's cells are gone from the terminal.
            needsClear_ = true;
        }
        SetCursorShape(out, CursorShape::Hidden);
        return out;
    }
    if (needsClear_ || noticeShown_) {
        noticeShown_ = false;
        ClearAll(out);
    }
    const int blankFrom = BlankRowsFrom(screen, layout.rows, width == kColumns && height == layout.rows);
    for (int row = 1; row < blankFrom; ++row) PaintRow(out, screen, row, height, width);
    if (blankFrom <= layout.rows) EraseRows(out, screen, blankFrom, layout.rows);
    if (cursor.visible) {
        const int row = cursor.row < layout.rows ? cursor.row : layout.rows;
        const int column = cursor.column < kColumns ? cursor.column : kColumns;
        SetCursorShape(out, cursor.insertMode ? CursorShape::Block : CursorShape::Underline);
        MoveTo(out, row - 1, column - 1);
    } else {
        // A hidden cursor may stay wherever drawing left it: no bytes spent moving it.
        SetCursorShape(out, CursorShape::Hidden);
    }
    return out;
}

}  // namespace arenatown
