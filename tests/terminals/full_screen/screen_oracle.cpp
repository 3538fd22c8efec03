#include "screen_oracle.h"

#include <sstream>

namespace arenatown::testing {

namespace {

constexpr int kReported = 8;

bool Matches(const pty::Color& seen, int wanted) {
    return wanted < 0 ? seen.isDefault : !seen.isDefault && seen.index == wanted;
}

std::string Wanted(int color) { return color < 0 ? "default" : "index " + std::to_string(color); }

// What is wrong with one cell, or empty.
std::string CellMismatch(const pty::Cell& seen, const std::string& glyph, const CellStyle& style) {
    std::ostringstream out;
    const bool blank = glyph == " ";
    if (seen.text != glyph) out << " shows \"" << seen.text << "\" for \"" << glyph << "\";";
    if (!blank && !Matches(seen.foreground, style.foreground))
        out << " foreground " << pty::Describe(seen.foreground) << " for " << Wanted(style.foreground) << ";";
    if (!Matches(seen.background, style.background))
        out << " background " << pty::Describe(seen.background) << " for " << Wanted(style.background) << ";";
    if (!blank && seen.bold != style.bold) out << (style.bold ? " not bold;" : " bold;");
    if (!blank && seen.blink != style.blink) out << (style.blink ? " not blinking;" : " blinking;");
    if (seen.reverse) out << " reversed;";
    return out.str();
}

}  // namespace

std::string ScreenMismatches(const pty::EmulatedTerminal& seen, const ShownConsole& want) {
    std::ostringstream out;
    int reported = 0;
    for (int row = 1; row <= seen.rows(); ++row)
        for (int column = 1; column <= seen.columns(); ++column) {
            std::string glyph = " ";
            CellStyle style;
            const bool inConsole = row <= want.rows && column <= kColumns;
            const bool left = want.lastCellLeft && row == seen.rows() && column == seen.columns();
            if (inConsole && !left) {
                const Cell& cell = want.screen->At(row, column);
                glyph = (*want.glyphs)[static_cast<unsigned char>(cell.ch)];
                style = StyleFor(cell.attribute, want.depth);
            }
            const std::string wrong = CellMismatch(seen.At(row, column), glyph, style);
            if (wrong.empty()) continue;
            if (++reported <= kReported) out << "row " << row << " column " << column << ":" << wrong << "\n";
        }
    if (reported > kReported) out << "and " << reported - kReported << " more cells\n";
    return out.str();
}

}  // namespace arenatown::testing
