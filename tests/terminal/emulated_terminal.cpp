/*
 * Feeds bytes to libvterm and answers questions about the result. Cells, cursor position and pen
 * are read from libvterm when asked for, while cursor visibility, style, alternate screen and
 * scrollback are reported once, by callbacks during Feed, and so are kept in members.
 */
#include "emulated_terminal.h"

#include "vterm_cells.h"

namespace arenatown::pty {

EmulatedTerminal::EmulatedTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // One table serves every emulator, and is static because libvterm keeps the pointer. The
    // lambdas capture nothing, so each finds its object through `user`.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
            auto* self = static_cast<EmulatedTerminal*>(user);
            if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean;
            if (prop == VTERM_PROP_ALTSCREEN) self->alternateScreen_ = value->boolean;
            if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = value->number;
            if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlink_ = value->boolean;
            // Set even when the value stays the same, so a program that asks for the current style
            // is still noticed.
            if (prop == VTERM_PROP_CURSORSHAPE || prop == VTERM_PROP_CURSORBLINK)
                self->cursorStyleSet_ = true;
            return 1;
        };
        c.sb_pushline = [](int columns, const VTermScreenCell* cells, void* user) {
            static_cast<EmulatedTerminal*>(user)->scrollback_.push_back(CellsText(columns, cells));
            return 1;
        };
        return c;
    }();
    // Registered before the reset, so that the properties it reports reach the members.
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Without this libvterm has no second buffer and turns down the switch to the alternate
    // screen.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    // The reset's own style is the terminal's, not one fed to it.
    cursorStyleSet_ = false;
}

// The screen belongs to the VTerm and is freed with it.
EmulatedTerminal::~EmulatedTerminal() { vterm_free(vt_); }

void EmulatedTerminal::Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

Cell EmulatedTerminal::At(int row, int column) const { return ReadCell(screen_, row, column); }

std::string EmulatedTerminal::Row(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) text += At(row, column).text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

Position EmulatedTerminal::CursorPosition() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    // libvterm counts from 0: its top left corner, 0 and 0, becomes 1 and 1.
    return Position{pos.row + 1, pos.col + 1};
}

bool EmulatedTerminal::PenPlain() const {
    // The pen belongs to the state layer, not to a cell, so this can be told before anything is
    // written with it.
    const VTermState* state = vterm_obtain_state(vt_);
    VTermValue foreground{}, background{}, bold{}, blink{}, reverse{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
    vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
    return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) && VTERM_COLOR_IS_DEFAULT_BG(&background.color) &&
           !bold.boolean && !blink.boolean && !reverse.boolean;
}

}  // namespace arenatown::pty
