#include "terminals/full_screen/last_screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/terminal_layout.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

// To column 1 of `row`. Expanding one takes about a microsecond and the
// last screen is prepared for every new screen, so each is expanded once, when
// a row is first written: the process has one terminal (FullScreenTerminal
// sees to it).
const std::string& RowStart(int row) {
    static std::array<std::string, kRows> starts;
    std::string& start = starts[static_cast<std::size_t>(row - 1)];
    if (start.empty()) start = CursorAddress(row - 1, 0);
    return start;
}

// The columns of `row` worth writing: up to the last cell that is not a
// blank in the terminal's own colours.
int WrittenColumns(const Screen& screen, int row, Painter& painter) {
    const auto unwritten = [&](const Cell& cell) {
        return cell.ch == ' ' && painter.StyleOf(cell.attribute) == CellStyle{};
    };
    // A row known to be one cell throughout is judged by that cell.
    if (const Cell* fill = screen.Fill(row)) return unwritten(*fill) ? 0 : kColumns;
    int last = kColumns;
    // Blank rows repeat one cell: its style is looked up once.
    Cell blank{'\0', 0};
    while (last > 0) {
        const Cell& cell = screen.At(row, last);
        if (cell != blank) {
            if (!unwritten(cell)) break;
            blank = cell;
        }
        --last;
    }
    return last;
}

// One cell's character as the terminal shows it.
void AppendShown(std::string& out, char ch, const Painter& painter) {
    out += painter.GlyphBytes()[static_cast<unsigned char>(ch)];
}

// Row `row`'s first `width` cells, from a pen showing `pen`, which is left as they leave it.
void PaintRow(std::string& out, const Screen& screen, int row, int width, Painter& painter, CellStyle& pen) {
    out += RowStart(row);
    // A run of cells in one attribute at a time.
    for (int column = 1; column <= width;) {
        const Attribute attribute = screen.At(row, column).attribute;
        const CellStyle style = painter.StyleOf(attribute);
        if (style != pen) {
            out += painter.PenFor(attribute);
            pen = style;
        }
        for (; column <= width && screen.At(row, column).attribute == attribute; ++column)
            AppendShown(out, screen.At(row, column).ch, painter);
    }
}

bool SameRow(const LastRow& kept, const Screen& screen, int row, int width, const CellStyle& pen) {
    return kept.width == width && kept.penBefore == pen &&
           std::memcmp(kept.cells.data(), &screen.At(row, 1),
                       static_cast<std::size_t>(width) * sizeof(Cell)) == 0;
}

// The row's bytes from `kept` where it was made from the same cells and pen.
void KeptRow(std::string& out, LastRow& kept, const Screen& screen, int row, int width, Painter& painter,
             CellStyle& pen) {
    if (!SameRow(kept, screen, row, width, pen)) {
        kept.width = width;
        kept.penBefore = pen;
        std::memcpy(kept.cells.data(), &screen.At(row, 1), static_cast<std::size_t>(width) * sizeof(Cell));
        kept.bytes.clear();
        PaintRow(kept.bytes, screen, row, width, painter, pen);
        kept.penAfter = pen;
    }
    out += kept.bytes;
    pen = kept.penAfter;
}

// `cornerLeft`: the terminal's bottom-right cell is the console's, and
// writing it would scroll the whole screen up a row: it stays as it is.
std::string PaintedRows(const Screen& screen, int rows, Painter& painter, bool cornerLeft, LastRows* kept) {
    std::string out;
    out.reserve(static_cast<std::size_t>(rows) * (kColumns + 16));
    CellStyle pen;
    for (int row = 1; row <= rows; ++row) {
        const int width = std::min(WrittenColumns(screen, row, painter),
                                   cornerLeft && row == rows ? kColumns - 1 : kColumns);
        if (width == 0) continue;
        if (kept != nullptr)
            KeptRow(out, (*kept)[static_cast<std::size_t>(row - 1)], screen, row, width, painter, pen);
        else
            PaintRow(out, screen, row, width, painter, pen);
    }
    return out + painter.PenReset();
}

std::string CursorStyleReset(const LastScreen& last) {
    return last.cursorStyleSet ? last.painter->CursorStyleReset() : std::string();
}

// The console's rows as plain lines, for a terminal too narrow to show them.
std::string PlainLines(const Screen& screen, const Painter& painter) {
    std::string out;
    for (const std::string& line : FinalLines(screen)) {
        for (char ch : line) AppendShown(out, ch, painter);
        out += "\r\n";
    }
    return out;
}

}  // namespace

std::string LastScreenBytes(const LastScreen& last) {
    if (last.screen == nullptr) return {};
    Painter& painter = *last.painter;
    const Layout layout = ChooseLayout(last.terminalRows, last.terminalColumns);
    if (!layout.fits) {
        // The size notice stands in place of the console; it is no use once
        // the game is over, but the game's text is.
        const std::string clear = last.hasAlternateScreen ? "" : painter.ClearBytes();
        return clear + PlainLines(*last.screen, painter) + CursorStyleReset(last);
    }
    std::string out;
    if (last.hasAlternateScreen) {
        // A line feed per row from anywhere on the screen moves all the
        // shell's lines up into its history, and leaves the screen blank.
        out.append(static_cast<std::size_t>(last.terminalRows), '\n');
        const bool cornerLeft =
            painter.LastCellScrolls() && last.terminalRows == layout.rows && last.terminalColumns == kColumns;
        out += PaintedRows(*last.screen, layout.rows, painter, cornerLeft, last.rows);
    }
    const int row = std::min(last.cursor.row, layout.rows);
    const int column = std::min(last.cursor.column, kColumns);
    return out + CursorAddress(row - 1, column - 1) + CursorStyleReset(last);
}

std::string CrashRestoreBytes(const LastScreen& last) {
    // The scroll region first: setting it homes the cursor, which the modes' bytes leave alone.
    std::string out;
    const std::string region = Capability(StringCap::Csr);
    if (!region.empty()) out += Expand(tiparm(region.c_str(), 0, last.terminalRows - 1));
    out += *last.leaveModes;
    if (last.screen == nullptr) {
        // Nothing of the game's to keep: the prompt goes below, as when the game's modes are left.
        if (!last.hasAlternateScreen) out += CursorAddress(last.terminalRows - 1, 0);
        return out;
    }
    return out + LastScreenBytes(last);
}

}  // namespace arenatown
