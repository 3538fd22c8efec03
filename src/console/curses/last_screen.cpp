#include "console/curses/last_screen.h"

#include <algorithm>
#include <vector>

#include "console/curses/terminfo.h"
#include "console/terminal_layout.h"

// Last: the terminal database header defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace arenatown {

namespace {

std::string WithNumber(const char* name, int number) {
    const std::string capability = Capability(name);
    if (capability.empty()) return {};
    return Expand(tiparm(capability.c_str(), number));
}

std::string PenReset() { return Expand(Capability("sgr0").c_str()) + Expand(Capability("op").c_str()); }

std::string PenFor(const CellStyle& style) {
    std::string pen = PenReset();
    if (style.foreground >= 0) pen += WithNumber("setaf", style.foreground);
    if (style.background >= 0) pen += WithNumber("setab", style.background);
    if (style.bold) pen += Expand(Capability("bold").c_str());
    if (style.blink) pen += Expand(Capability("blink").c_str());
    return pen;
}

// The columns of `row` worth writing: up to the last cell that is not a
// blank in the terminal's own colours.
int WrittenColumns(const Screen& screen, int row, ColorDepth depth) {
    int last = kColumns;
    while (last > 0) {
        const Cell& cell = screen.At(row, last);
        if (cell.ch != ' ' || StyleFor(cell.attribute, depth) != CellStyle{}) break;
        --last;
    }
    return last;
}

std::string PaintedRows(const Screen& screen, int rows, ColorDepth depth) {
    std::string out;
    CellStyle pen;
    for (int row = 1; row <= rows; ++row) {
        const int width = WrittenColumns(screen, row, depth);
        if (width == 0) continue;
        out += CursorAddress(row - 1, 0);
        for (int column = 1; column <= width; ++column) {
            const Cell& cell = screen.At(row, column);
            const CellStyle style = StyleFor(cell.attribute, depth);
            if (style != pen) {
                out += PenFor(style);
                pen = style;
            }
            const auto ch = static_cast<unsigned char>(cell.ch);
            out += (ch >= 32 && ch < 127) ? static_cast<char>(ch) : ' ';
        }
    }
    return out + PenReset();
}

std::string CursorStyleReset(const LastScreen& last) {
    return last.cursorStyleSet ? Expand(Capability("Se").c_str()) : std::string();
}

// The console's rows as plain lines, for a terminal too narrow to show them.
std::string PlainLines(const Screen& screen) {
    std::string out;
    for (const std::string& line : FinalLines(screen)) out += line + "\r\n";
    return out;
}

}  // namespace

std::string LastScreenBytes(const LastScreen& last) {
    if (last.screen == nullptr) return {};
    const Layout layout = ChooseLayout(last.terminalRows, last.terminalColumns);
    if (!layout.fits) {
        // The size notice stands in place of the console; it is no use once
        // the game is over, but the game's text is.
        const std::string clear = last.hasAlternateScreen ? "" : Expand(Capability("clear").c_str());
        return clear + PlainLines(*last.screen) + CursorStyleReset(last);
    }
    std::string out;
    if (last.hasAlternateScreen) {
        // A line feed per row from anywhere on the screen moves all the
        // shell's lines up into its history, and leaves the screen blank.
        out.append(static_cast<std::size_t>(last.terminalRows), '\n');
        out += PaintedRows(*last.screen, layout.rows, last.depth);
    }
    const int row = std::min(last.cursor.row, layout.rows);
    const int column = std::min(last.cursor.column, kColumns);
    return out + CursorAddress(row - 1, column - 1) + CursorStyleReset(last);
}

std::string CrashRestoreBytes(const LastScreen& last) {
    std::string out = PenReset();
    const std::string region = Capability("csr");
    if (!region.empty()) out += Expand(tiparm(region.c_str(), 0, last.terminalRows - 1));
    out += Expand(Capability("cnorm").c_str()) + Expand(Capability("rmkx").c_str()) +
           Expand(Capability("rmcup").c_str());
    if (last.screen == nullptr) {
        // Nothing of the game's to keep: the prompt goes below, as after endwin.
        if (!last.hasAlternateScreen) out += CursorAddress(last.terminalRows - 1, 0);
        return out;
    }
    return out + LastScreenBytes(last);
}

}  // namespace arenatown
