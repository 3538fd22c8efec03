/*
 * Compares an emulated terminal with the console screen it should show, cell by cell, and returns
 * the differences as text, empty when there are none. Each console cell is turned into the glyph
 * and style wanted at the given colour depth, then held against what the emulator shows. Blink is
 * expected only if the loaded terminal entry has a string for it, so the comparison must run with
 * that entry loaded.
 */
#include "screen_oracle.h"

#include <sstream>

#include "terminals/full_screen/terminfo.h"

namespace arenatown::testing {

namespace {

constexpr int kReported = 8;

// At Direct depth a colour is 0xRRGGBB, sent as itself rather than as a palette entry.
bool Matches(const pty::Color& seen, int wanted, ColorDepth depth) {
    // A negative colour stands for the terminal's own default, which no palette index or RGB value
    // may replace.
    if (wanted < 0) return seen.isDefault;
    if (depth == ColorDepth::Direct)
        return !seen.isDefault && seen.index == -1 &&
               (seen.red << 16 | seen.green << 8 | seen.blue) == wanted;
    return !seen.isDefault && seen.index == wanted;
}

std::string Wanted(int color, ColorDepth depth) {
    if (color < 0) return "default";
    if (depth != ColorDepth::Direct) return "index " + std::to_string(color);
    return "rgb(" + std::to_string(color >> 16) + "," + std::to_string(color >> 8 & 0xFF) + "," +
           std::to_string(color & 0xFF) + ")";
}

// What is wrong with one cell, or empty.
std::string CellMismatch(const pty::Cell& seen, const std::string& glyph, const CellStyle& style,
                         ColorDepth depth) {
    std::ostringstream out;
    // A blank shows no ink, so its foreground, bold and blink may differ unseen; its background
    // and reverse still count.
    const bool blank = glyph == " ";
    if (seen.text != glyph) out << " shows \"" << seen.text << "\" for \"" << glyph << "\";";
    if (!blank && !Matches(seen.foreground, style.foreground, depth))
        out << " foreground " << pty::Describe(seen.foreground) << " for " << Wanted(style.foreground, depth)
            << ";";
    if (!Matches(seen.background, style.background, depth))
        out << " background " << pty::Describe(seen.background) << " for " << Wanted(style.background, depth)
            << ";";
    if (!blank && seen.bold != style.bold) out << (style.bold ? " not bold;" : " bold;");
    if (!blank && seen.blink != style.blink) out << (style.blink ? " not blinking;" : " blinking;");
    if (seen.reverse) out << " reversed;";
    return out.str();
}

}  // namespace

std::string ScreenMismatches(const pty::EmulatedTerminal& seen, const ShownConsole& want) {
    std::ostringstream out;
    int reported = 0;
    // An entry without a blink string has no way to show it (xterm-kitty's).
    const bool blinks = !Capability(StringCap::Blink).empty();
    for (int row = 1; row <= seen.rows(); ++row)
        for (int column = 1; column <= seen.columns(); ++column) {
            // These stay as the expectation for cells outside the console and for a bottom-right
            // cell left unwritten, so stray output there is reported too.
            std::string glyph = " ";
            CellStyle style;
            const bool inConsole = row <= want.rows && column <= kColumns;
            const bool left = want.lastCellLeft && row == seen.rows() && column == seen.columns();
            if (inConsole && !left) {
                const Cell& cell = want.screen->At(row, column);
                // Without the cast, a character above 127 would index negatively where char is
                // signed.
                glyph = (*want.glyphs)[static_cast<unsigned char>(cell.ch)];
                style = StyleFor(cell.attribute, want.depth);
                style.blink = style.blink && blinks;
            }
            const std::string wrong = CellMismatch(seen.At(row, column), glyph, style, want.depth);
            if (wrong.empty()) continue;
            // Counting goes on past the limit: 11 wrong cells give eight lines and "and 3 more
            // cells".
            if (++reported <= kReported) out << "row " << row << " column " << column << ":" << wrong << "\n";
        }
    if (reported > kReported) out << "and " << reported - kReported << " more cells\n";
    return out.str();
}

}  // namespace arenatown::testing
