#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/screen.h"
#include "terminals/full_screen/cursor_style.h"
#include "terminals/full_screen/pen_colors.h"
#include "terminals/shared/cell_style.h"
#include "terminals/shared/locale_charset.h"

namespace arenatown {

// Paints the console's grid straight to the terminal with the terminal
// database's strings, in the colours the terminal has, or the size notice in
// its place when the terminal is too small. It keeps a copy of what the
// terminal shows and sends only what changed, in one write.
class Painter {
public:
    // Looks up the terminal's strings; once, after the terminal database is loaded.
    void Load(ColorDepth depth, const GlyphTable& glyphs, CursorStyleStrings cursorStyle);
    ColorDepth Depth() const { return depth_; }
    // Draws `screen` on a terminal of `height` rows by `width` columns and
    // puts the cursor as `cursor` says; false if the terminal is gone.
    bool Draw(const Screen& screen, const Cursor& cursor, int height, int width);
    // The bytes Draw writes, for a terminal that is not this process's own.
    std::string Paint(const Screen& screen, const Cursor& cursor, int height, int width);
    // Whether the terminal shows what the last Paint painted, at this size,
    // with nothing forgotten or prefixed since: painting the same screen and
    // cursor again would write nothing, and need not look at a cell.
    bool ShowsLastPaint(int height, int width) const {
        return current_ && height == paintedHeight_ && width == paintedWidth_;
    }
    // The terminal's cursor was reset (its modes left): set it again next time.
    void ForgetCursor() {
        cursorShape_ = CursorShape::Unknown;
        current_ = false;
    }
    // The cursor was hidden past the painter.
    void NoteCursorHidden() {
        cursorShape_ = CursorShape::Hidden;
        current_ = false;
    }
    // The terminal may show anything now: clear it and draw it all next time.
    void ForgetScreen();
    // A style was set, which the user's own must replace at the end.
    bool CursorStyleSet() const { return styleSet_; }
    // The bytes that put the user's own cursor style back.
    const std::string& CursorStyleReset() const { return cursorStyle_.reset; }
    // The size notice is on the terminal in place of the console.
    bool NoticeShown() const { return noticeShown_; }
    // Each PC character as the bytes that show it on this terminal.
    const GlyphTable& GlyphBytes() const { return *glyphs_; }
    // The style an attribute shows in at this terminal's depth.
    CellStyle StyleOf(Attribute attribute);
    // The bytes that set the pen to the attribute's style from any pen.
    const std::string& PenFor(Attribute attribute);
    // The bytes that take every attribute and colour off the pen.
    std::string PenReset() const { return attributesOff_ + originalColors_; }
    const std::string& ClearBytes() const { return clear_; }
    // Writing the terminal's last cell would scroll it.
    bool LastCellScrolls() const { return lastCellScrolls_; }
    // Bytes that go out at the front of the next drawing, in its one write
    // (the terminal's modes before the first screen).
    void Prefix(std::string bytes) {
        prefix_ = std::move(bytes);
        current_ = false;
    }
    // The prefix not yet written, taken away.
    std::string TakePrefix() { return std::exchange(prefix_, {}); }

private:
    // What one cell of the terminal is known to show.
    enum class Known : std::uint8_t {
        Blank,  // a blank in the terminal's own colours, as a clear leaves it
        Cell,   // the character and attribute held
        Stale,  // anything: to be written
    };
    // No initializers: the table is filled row by row as rows are first written.
    struct Shown {
        char ch;
        Attribute attribute;
        Known state;
    };
    Shown ShownAt(int row, int column) const;
    void Remember(int row, int column, const Cell& cell);

    bool Unchanged(const Shown& shown, const Cell& cell);
    int ChangedAgainst(int row, const Cell& cell);
    std::string_view Glyph(char ch) const { return (*glyphs_)[static_cast<unsigned char>(ch)]; }
    bool IsBlank(const Cell& cell) const { return Glyph(cell.ch) == " "; }
    bool Erases(const CellStyle& style, bool toTheEdges) const;
    int BlankRowsFrom(const Screen& screen, int rows, bool toTheEdges);
    int BlankTail(const Screen& screen, int row, int last, bool toTheEdge);
    void PaintCell(std::string& out, const Cell& cell, int row, int column, int height, int width);
    void PaintRow(std::string& out, const Screen& screen, int row, int height, int width);
    void EraseRows(std::string& out, const Screen& screen, int fromRow, int rows);
    void PaintNotice(std::string& out, int height, int width);
    void ClearAll(std::string& out);
    void MoveTo(std::string& out, int row, int column);
    void SetPen(std::string& out, const CellStyle& style);
    void AddToPen(std::string& out, const CellStyle& from, const CellStyle& style) const;
    // How the cursor shows: hidden, or as the PC shows it while typing
    // (an underline) and in insert mode (a block).
    enum class CursorShape { Unknown, Hidden, Underline, Block };
    void SetCursorShape(std::string& out, CursorShape shape);
    // Shown, in whichever shape.
    static bool IsShowing(CursorShape shape) {
        return shape != CursorShape::Unknown && shape != CursorShape::Hidden;
    }

    ColorDepth depth_ = ColorDepth::None;
    const GlyphTable* glyphs_ = &GlyphBytesFor(Charset::Other);
    // The styles of the attributes met so far, in the order met: a screen
    // uses few. styleSlot_ holds each attribute's place + 1, 0 for none yet.
    static constexpr int kStyleSlots = 32;
    std::array<CellStyle, kStyleSlots> styles_;
    std::array<std::uint8_t, 256> styleSlot_{};
    int stylesUsed_ = 0;
    // PenFor's bytes for each style slot, made as first asked for.
    std::array<std::string, kStyleSlots> pens_;
    std::string unslottedPen_;
    std::string prefix_;

    std::string clear_;
    std::string attributesOff_;
    std::string originalColors_;
    std::string bold_;
    std::string blink_;
    PenColors colors_;
    std::string address_;
    std::string toColumn_;  // in the cursor's row
    std::string toRow_;     // in the cursor's column
    std::string right_;     // by a number of columns
    std::string return_;
    std::string home_;
    std::string clearLine_;
    std::string clearBelow_;
    CursorStyleStrings cursorStyle_;
    std::string hide_;
    std::string normal_;
    std::string veryVisible_;
    // Erasing fills with the pen's background rather than the terminal's own.
    bool backgroundErases_ = false;
    // Writing the terminal's last cell would scroll it.
    bool lastCellScrolls_ = false;

    // What each cell shows, for the rows written since the last clear; the
    // others hold blanks as the clear left them (rowWritten_ false).
    std::array<std::array<Shown, kColumns>, kRows> shown_;
    std::array<bool, kRows> rowWritten_{};
    bool needsClear_ = true;  // what the terminal shows is not known
    bool penKnown_ = false;
    CellStyle pen_;
    int cursorRow_ = -1;  // 0-based, -1 where the terminal's cursor is not known
    int cursorColumn_ = -1;
    bool noticeShown_ = false;
    CursorShape cursorShape_ = CursorShape::Unknown;
    bool styleSet_ = false;
    // The last Paint drew the console whole at this size, and nothing was forgotten since.
    bool current_ = false;
    int paintedHeight_ = 0;
    int paintedWidth_ = 0;
};

}  // namespace arenatown
