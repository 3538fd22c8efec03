#include "terminals/full_screen/last_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "terminals/full_screen/pen_colors.h"
#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/terminal_layout.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

// The terminal's strings the last screen is made of. Expanding one takes
// about a microsecond and the last screen is prepared for every new screen,
// so they are expanded once: the process has one terminal (FullScreenTerminal
// sees to it).
struct Strings {
    std::string penReset;
    std::string leaveModes;  // cursor shown, keypad and alternate screen left
    PenColors colors;
    std::string clear;
    std::array<std::string, kRows> rowStarts;  // to column 1 of each row
    bool lastCellScrolls = false;              // writing the bottom-right cell scrolls the terminal
};

const Strings& TerminalStrings() {
    static const Strings strings = [] {
        Strings s;
        s.penReset = Expand(Capability("sgr0").c_str()) + Expand(Capability("op").c_str());
        s.leaveModes = Expand(Capability("cnorm").c_str()) + Expand(Capability("rmkx").c_str()) +
                       Expand(Capability("rmcup").c_str());
        s.colors.Load();
        s.clear = Expand(Capability("clear").c_str());
        for (int i = 0; i < kRows; ++i) s.rowStarts[static_cast<std::size_t>(i)] = CursorAddress(i, 0);
        s.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
        return s;
    }();
    return strings;
}

const std::string& PenFor(const CellStyle& style, ColorDepth depth) {
    // A screen has few styles, and a game fewer still; one depth a game.
    static std::vector<std::pair<CellStyle, std::string>> known;
    for (const auto& [seen, pen] : known)
        if (seen == style) return pen;
    const Strings& strings = TerminalStrings();
    std::string pen = strings.penReset;
    if (style.foreground >= 0) pen += strings.colors.Foreground(style.foreground, depth);
    if (style.background >= 0) pen += strings.colors.Background(style.background, depth);
    if (style.bold) pen += Expand(Capability("bold").c_str());
    if (style.blink) pen += Expand(Capability("blink").c_str());
    known.emplace_back(style, std::move(pen));
    return known.back().second;
}

// StyleFor once per attribute: the screen is painted ahead of every change
// of what it shows, and the palette search is not free.
class StyleCache {
public:
    explicit StyleCache(ColorDepth depth) : depth_(depth) {}
    const CellStyle& For(Attribute attribute) {
        if (!known_[attribute]) {
            styles_[attribute] = StyleFor(attribute, depth_);
            known_[attribute] = true;
        }
        return styles_[attribute];
    }

private:
    ColorDepth depth_;
    std::array<CellStyle, 256> styles_{};
    std::array<bool, 256> known_{};
};

// The columns of `row` worth writing: up to the last cell that is not a
// blank in the terminal's own colours.
int WrittenColumns(const Screen& screen, int row, StyleCache& styles) {
    int last = kColumns;
    while (last > 0) {
        const Cell& cell = screen.At(row, last);
        if (cell.ch != ' ' || styles.For(cell.attribute) != CellStyle{}) break;
        --last;
    }
    return last;
}

// One cell's character as the terminal shows it.
void AppendShown(std::string& out, char ch, const GlyphTable* glyphs) {
    out += (*glyphs)[static_cast<unsigned char>(ch)];
}

// `cornerLeft`: the terminal's bottom-right cell is the console's, and
// writing it would scroll the whole screen up a row: it stays as it is.
std::string PaintedRows(const Screen& screen, int rows, ColorDepth depth, const GlyphTable* glyphs,
                        bool cornerLeft) {
    // Only the depth in use gets its cache: each is a few pages, written as it is made.
    static std::array<std::optional<StyleCache>, static_cast<std::size_t>(ColorDepth::Direct) + 1> cached;
    std::optional<StyleCache>& slot = cached[static_cast<std::size_t>(depth)];
    if (!slot) slot.emplace(depth);
    StyleCache& styles = *slot;
    std::string out;
    out.reserve(static_cast<std::size_t>(rows) * (kColumns + 16));
    CellStyle pen;
    for (int row = 1; row <= rows; ++row) {
        const int width = std::min(WrittenColumns(screen, row, styles),
                                   cornerLeft && row == rows ? kColumns - 1 : kColumns);
        if (width == 0) continue;
        out += TerminalStrings().rowStarts[static_cast<std::size_t>(row - 1)];
        // A run of cells in one attribute at a time.
        for (int column = 1; column <= width;) {
            const Attribute attribute = screen.At(row, column).attribute;
            const CellStyle& style = styles.For(attribute);
            if (style != pen) {
                out += PenFor(style, depth);
                pen = style;
            }
            for (; column <= width && screen.At(row, column).attribute == attribute; ++column)
                AppendShown(out, screen.At(row, column).ch, glyphs);
        }
    }
    return out + TerminalStrings().penReset;
}

std::string CursorStyleReset(const LastScreen& last) {
    return last.cursorStyleSet && last.cursorStyleReset != nullptr ? *last.cursorStyleReset : std::string();
}

// The console's rows as plain lines, for a terminal too narrow to show them.
std::string PlainLines(const Screen& screen, const GlyphTable* glyphs) {
    std::string out;
    for (const std::string& line : FinalLines(screen)) {
        for (char ch : line) AppendShown(out, ch, glyphs);
        out += "\r\n";
    }
    return out;
}

}  // namespace

std::string LastScreenBytes(const LastScreen& last) {
    if (last.screen == nullptr) return {};
    const Layout layout = ChooseLayout(last.terminalRows, last.terminalColumns);
    if (!layout.fits) {
        // The size notice stands in place of the console; it is no use once
        // the game is over, but the game's text is.
        const std::string clear = last.hasAlternateScreen ? "" : TerminalStrings().clear;
        return clear + PlainLines(*last.screen, last.glyphs) + CursorStyleReset(last);
    }
    std::string out;
    if (last.hasAlternateScreen) {
        // A line feed per row from anywhere on the screen moves all the
        // shell's lines up into its history, and leaves the screen blank.
        out.append(static_cast<std::size_t>(last.terminalRows), '\n');
        const bool cornerLeft = TerminalStrings().lastCellScrolls && last.terminalRows == layout.rows &&
                                last.terminalColumns == kColumns;
        out += PaintedRows(*last.screen, layout.rows, last.depth, last.glyphs, cornerLeft);
    }
    const int row = std::min(last.cursor.row, layout.rows);
    const int column = std::min(last.cursor.column, kColumns);
    return out + CursorAddress(row - 1, column - 1) + CursorStyleReset(last);
}

std::string CrashRestoreBytes(const LastScreen& last) {
    std::string out = TerminalStrings().penReset;
    const std::string region = Capability("csr");
    if (!region.empty()) out += Expand(tiparm(region.c_str(), 0, last.terminalRows - 1));
    out += TerminalStrings().leaveModes;
    if (last.screen == nullptr) {
        // Nothing of the game's to keep: the prompt goes below, as when the game's modes are left.
        if (!last.hasAlternateScreen) out += CursorAddress(last.terminalRows - 1, 0);
        return out;
    }
    return out + LastScreenBytes(last);
}

}  // namespace arenatown
