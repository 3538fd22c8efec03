#pragma once

#include <curses.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "console/cell_style.h"
#include "console/screen.h"

namespace arenatown {

// Paints the console's grid on the curses screen, in the colours the terminal
// has, or the size notice in its place when the terminal is too small.
class Painter {
public:
    void SetDepth(ColorDepth depth) { depth_ = depth; }
    ColorDepth Depth() const { return depth_; }
    // Draws `screen` and puts the cursor as `cursor` says, then refreshes.
    void Draw(const Screen& screen, const Cursor& cursor);
    // Looks up whether the terminal can set the cursor's style (DECSCUSR).
    void FindCursorStyles();
    // 0 hidden, 1 the cursor of overwrite mode, 2 that of insert mode: an
    // underline and a block where the terminal can set the style, otherwise
    // its normal and its very visible cursor.
    void SetCursorShape(int shape);
    // The terminal's cursor was reset (after endwin): set it again next time.
    void ForgetCursor() { cursorShape_ = -1; }
    // A style was set, which the user's own must replace at the end.
    bool CursorStyleSet() const { return styleSet_; }
    // The size notice is on the terminal in place of the console.
    bool NoticeShown() const { return noticeShown_; }
    // The terminal was cleared: whatever stood there must be drawn again.
    void ForgetNotice() { noticeShown_ = false; }
    // Chooses how each PC character shows in the locale's character set:
    // itself, or "?" where the terminal cannot show it. Once, after the locale is set.
    void LoadGlyphs();
    // Each PC character as bytes in the locale's character set, for writing past curses.
    const std::array<std::string, 256>& GlyphBytes() const { return glyphBytes_; }

private:
    void DrawWideRow(const Screen& screen, int row);

    chtype StyleBits(Attribute attribute);
    short PairFor(int foreground, int background);

    ColorDepth depth_ = ColorDepth::None;
    std::array<wchar_t, 256> glyphs_{};
    std::array<std::string, 256> glyphBytes_{};
    std::array<chtype, 256> styleCache_{};
    std::array<bool, 256> styleKnown_{};
    std::vector<std::pair<std::pair<int, int>, short>> pairs_;
    bool noticeShown_ = false;
    int cursorShape_ = -1;
    bool hasStyles_ = false;
    bool styleSet_ = false;
};

}  // namespace arenatown
