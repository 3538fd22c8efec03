#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pty_session.h"

struct VTerm;
struct VTermScreen;

namespace arenatown::pty {

// A terminal emulator fed bytes in the test's own process: what a user would
// see of them, cell by cell, without a program or a pseudo-terminal.
class EmulatedTerminal {
public:
    EmulatedTerminal(int rows, int columns);
    ~EmulatedTerminal();
    EmulatedTerminal(const EmulatedTerminal&) = delete;
    EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

    void Feed(std::string_view bytes);

    Cell At(int row, int column) const;  // 1-based, as the game counts
    std::string Row(int row) const;      // trailing blanks removed
    Position CursorPosition() const;
    bool CursorVisible() const { return cursorVisible_; }
    // The cursor's shape (libvterm's VTERM_PROP_CURSORSHAPE numbers) and
    // blinking, and whether anything fed set either.
    int CursorShape() const { return cursorShape_; }
    bool CursorBlink() const { return cursorBlink_; }
    bool CursorStyleSet() const { return cursorStyleSet_; }
    bool AlternateScreen() const { return alternateScreen_; }
    // Whether text written now would come in the default colours, plain.
    bool PenPlain() const;
    // Lines scrolled off the top of the normal screen, oldest first.
    const std::vector<std::string>& Scrollback() const { return scrollback_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_;
    int columns_;
    bool cursorVisible_ = true;
    int cursorShape_ = 0;
    bool cursorBlink_ = false;
    bool cursorStyleSet_ = false;
    bool alternateScreen_ = false;
    std::vector<std::string> scrollback_;
};

}  // namespace arenatown::pty
