#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "terminals/shared/cell_style.h"
#include "terminals/shared/locale_charset.h"

namespace arenatown {

// Paints the console's 80x25 grid on the asciicast's terminal (a UTF-8
// xterm-256color of that size) with the strings its entry has, in the
// palette's colours, and shows the cursor as the full screen does there.
// It keeps what the terminal shows and sends, of each row that changed, the
// cells from its first change to its last, skipping long unchanged runs.
class XtermPainter {
public:
    // The bytes from what the last Paint drew to `screen` and `cursor`:
    // at first a clear and the whole screen, empty when nothing changed.
    std::string Paint(const Screen& screen, const Cursor& cursor);

private:
    enum class CursorShape : std::uint8_t { Unknown, Hidden, Underline, Block };

    const CellStyle& StyleOf(Attribute attribute);
    std::string_view Glyph(char ch) const;
    bool Shows(int row, int column, const Cell& cell);
    bool IsBlankIn(const Cell& cell, const CellStyle& style);
    int ErasedFrom(const Screen& screen, int row, int first, int last);
    void PaintRow(std::string& out, const Screen& screen, int row);
    void PaintCell(std::string& out, const Cell& cell, int row, int column);
    void MoveTo(std::string& out, int row, int column);
    void SetPen(std::string& out, const CellStyle& style);
    void SetCursorShape(std::string& out, CursorShape shape);

    const GlyphTable& glyphs_ = GlyphBytesFor(Charset::Utf8);
    // Each attribute's style, made as first met: finding a palette entry takes a while.
    std::array<CellStyle, 256> styles_;
    std::array<bool, 256> styled_{};
    // What the terminal shows, once the first Paint has cleared it.
    std::array<std::array<Cell, kColumns>, kRows> shown_;
    bool cleared_ = false;
    CellStyle pen_;
    int cursorRow_ = 0;  // 1-based; 0 where the terminal's cursor is not known
    int cursorColumn_ = 0;
    CursorShape cursorShape_ = CursorShape::Unknown;
};

}  // namespace arenatown
