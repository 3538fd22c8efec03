/*
 * Holds the tables and rules that stand between a terminal and the PC console, on the input and
 * the output side. For input, two tables give the key for a terminfo capability or a byte
 * sequence, and small functions settle single bytes and Escape pairs. For output, the terminal's
 * size picks a layout or a notice, and its colour count picks a depth that then steers how each
 * attribute is turned into terminal colours. Everything works from its arguments and constant
 * tables, so calls can come in any order.
 */
#include "console/key_map.h"

#include <array>
#include <climits>

namespace arenatown {

namespace {

constexpr Key Ext(unsigned char scan) { return Key::Extended(scan); }

// Several capabilities may give the same key, as khome and ka1 both give Home. F1 to F10 have
// consecutive scan codes, so kf5 is 59 + 4 = 63; F11 and F12 lie outside that run and need their
// own constants.
constexpr NamedKey kNamedKeys[] = {
    {"kcuu1", Ext(scan::Up)},
    {"kcud1", Ext(scan::Down)},
    {"kcub1", Ext(scan::Left)},
    {"kcuf1", Ext(scan::Right)},
    {"khome", Ext(scan::Home)},
    {"kend", Ext(scan::End)},
    {"kpp", Ext(scan::PageUp)},
    {"knp", Ext(scan::PageDown)},
    {"kich1", Ext(scan::Insert)},
    {"kdch1", Ext(scan::Delete)},
    // Home and End on the keypad of a vt100-like terminal.
    {"ka1", Ext(scan::Home)},
    {"kc1", Ext(scan::End)},
    {"ka3", Ext(scan::PageUp)},
    {"kc3", Ext(scan::PageDown)},
    {"kf1", Ext(scan::F1)},
    {"kf2", Ext(scan::F1 + 1)},
    {"kf3", Ext(scan::F1 + 2)},
    {"kf4", Ext(scan::F1 + 3)},
    {"kf5", Ext(scan::F1 + 4)},
    {"kf6", Ext(scan::F1 + 5)},
    {"kf7", Ext(scan::F1 + 6)},
    {"kf8", Ext(scan::F1 + 7)},
    {"kf9", Ext(scan::F1 + 8)},
    {"kf10", Ext(scan::F10)},
    {"kf11", Ext(scan::F11)},
    {"kf12", Ext(scan::F12)},
    // Extended capabilities for the keys with Ctrl held (modifier 5).
    {"kLFT5", Ext(scan::CtrlLeft)},
    {"kRIT5", Ext(scan::CtrlRight)},
    {"kEND5", Ext(scan::CtrlEnd)},
    {"kNXT5", Ext(scan::CtrlPageDown)},
    {"kHOM5", Ext(scan::CtrlHome)},
    {"kbs", Key::Char(code::Backspace)},
    {"kent", Key::Char(code::Enter)},
};

// No entry is the beginning of another, so a match is complete as soon as its last byte arrives;
// keep that true when adding one. A C++ hex escape swallows every hex digit after it. Here '[' or
// 'O' ends it, but a sequence going on with a digit or a letter from a to f would need a split
// literal.
constexpr SequenceKey kKnownSequences[] = {
    // Cursor keys in normal and in application mode.
    {"\x1b[A", Ext(scan::Up)},
    {"\x1b[B", Ext(scan::Down)},
    {"\x1b[C", Ext(scan::Right)},
    {"\x1b[D", Ext(scan::Left)},
    {"\x1bOA", Ext(scan::Up)},
    {"\x1bOB", Ext(scan::Down)},
    {"\x1bOC", Ext(scan::Right)},
    {"\x1bOD", Ext(scan::Left)},
    // Home and End come in four shapes depending on the terminal.
    {"\x1b[H", Ext(scan::Home)},
    {"\x1b[F", Ext(scan::End)},
    {"\x1bOH", Ext(scan::Home)},
    {"\x1bOF", Ext(scan::End)},
    {"\x1b[1~", Ext(scan::Home)},
    {"\x1b[4~", Ext(scan::End)},
    {"\x1b[7~", Ext(scan::Home)},
    {"\x1b[8~", Ext(scan::End)},
    {"\x1b[2~", Ext(scan::Insert)},
    {"\x1b[3~", Ext(scan::Delete)},
    {"\x1b[5~", Ext(scan::PageUp)},
    {"\x1b[6~", Ext(scan::PageDown)},
    // F1 to F4: xterm (SS3), old xterm and rxvt, the Linux console.
    {"\x1bOP", Ext(scan::F1)},
    {"\x1bOQ", Ext(scan::F1 + 1)},
    {"\x1bOR", Ext(scan::F1 + 2)},
    {"\x1bOS", Ext(scan::F1 + 3)},
    {"\x1b[11~", Ext(scan::F1)},
    {"\x1b[12~", Ext(scan::F1 + 1)},
    {"\x1b[13~", Ext(scan::F1 + 2)},
    {"\x1b[14~", Ext(scan::F1 + 3)},
    {"\x1b[[A", Ext(scan::F1)},
    {"\x1b[[B", Ext(scan::F1 + 1)},
    {"\x1b[[C", Ext(scan::F1 + 2)},
    {"\x1b[[D", Ext(scan::F1 + 3)},
    {"\x1b[[E", Ext(scan::F1 + 4)},
    {"\x1b[15~", Ext(scan::F1 + 4)},
    {"\x1b[17~", Ext(scan::F1 + 5)},
    {"\x1b[18~", Ext(scan::F1 + 6)},
    {"\x1b[19~", Ext(scan::F1 + 7)},
    {"\x1b[20~", Ext(scan::F1 + 8)},
    {"\x1b[21~", Ext(scan::F10)},
    {"\x1b[23~", Ext(scan::F11)},
    {"\x1b[24~", Ext(scan::F12)},
    // Ctrl with a cursor key: xterm's modifier parameter 5, then rxvt's forms.
    {"\x1b[1;5D", Ext(scan::CtrlLeft)},
    {"\x1b[1;5C", Ext(scan::CtrlRight)},
    {"\x1b[1;5F", Ext(scan::CtrlEnd)},
    {"\x1b[1;5H", Ext(scan::CtrlHome)},
    {"\x1b[6;5~", Ext(scan::CtrlPageDown)},
    {"\x1b[4;5~", Ext(scan::CtrlEnd)},
    {"\x1b[1;5~", Ext(scan::CtrlHome)},
    {"\x1bOd", Ext(scan::CtrlLeft)},
    {"\x1bOc", Ext(scan::CtrlRight)},
    {"\x1b[8^", Ext(scan::CtrlEnd)},
    {"\x1b[7^", Ext(scan::CtrlHome)},
    {"\x1b[6^", Ext(scan::CtrlPageDown)},
    // Enter on the keypad in application mode.
    {"\x1bOM", Key::Char(code::Enter)},
};

// Each channel runs from 0 to 255; int keeps the differences in NearestPaletteEntry signed.
struct Rgb {
    int r, g, b;
};

// The PC's text palette.
constexpr std::array<Rgb, 16> kPcShades = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0xAA, 0x00},  // green
    {0x00, 0xAA, 0xAA},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    {0xAA, 0xAA, 0xAA},  // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x55, 0x55, 0xFF},  // light blue
    {0x55, 0xFF, 0x55},  // light green
    {0x55, 0xFF, 0xFF},  // light cyan
    {0xFF, 0x55, 0x55},  // light red
    {0xFF, 0x55, 0xFF},  // light magenta
    {0xFF, 0xFF, 0x55},  // yellow
    {0xFF, 0xFF, 0xFF},  // white
}};

// Takes entries 16 to 255 only, since a lower one would index kLevels below zero. Entries from 232
// are a grey ramp from 8 to 238; the rest form a 6x6x6 cube with red as the slowest digit. Entry
// 130 is cube index 114, with digits 3, 1 and 0, which gives 175, 95, 0.
Rgb PaletteShade(int entry) {
    if (entry >= 232) {
        const int grey = 8 + 10 * (entry - 232);
        return {grey, grey, grey};
    }
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    const int cube = entry - 16;
    return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

// The PC numbers its colours blue-green-red, terminals red-green-blue.
int AnsiColor(int pcColor) { return ((pcColor & 1) << 2) | (pcColor & 2) | ((pcColor & 4) >> 2); }

}  // namespace

std::span<const NamedKey> NamedKeys() { return kNamedKeys; }
std::span<const SequenceKey> KnownSequences() { return kKnownSequences; }

std::optional<Key> KeyForByte(int byte) {
    // Both line endings become code 13, so Ctrl+J cannot be told from Enter here.
    if (byte == '\n' || byte == '\r') return Key::Char(code::Enter);
    if (byte == 127) return Key::Char(code::Backspace);
    // NUL would read as an extended key, and bytes above 127 are parts of
    // characters the console cannot hold.
    if (byte <= 0 || byte > 127) return std::nullopt;
    return Key::Char(static_cast<char>(byte));
}

EscapePair CombineEscape(int next) {
    // Left as it is, the pair means that both inputs are dropped: no key, and nothing to read
    // again.
    EscapePair pair;
    if (next == code::Escape) {
        pair.key = Key::Char(code::Escape);
        // The first Escape is finished, but the second may itself start an Alt pair, so the caller
        // has to process it anew.
        pair.nextStandsAlone = true;
    } else if (next >= 0 && next <= 127) {
        const unsigned char scan = AltLetterScan(static_cast<char>(next));
        if (scan != 0) pair.key = Key::Extended(scan);
    }
    return pair;
}

std::optional<int> EscapeDelay(const char* userEscDelay, const char* sshConnection, const char* sshTty) {
    // An empty value counts as unset, both here and for the two SSH variables.
    if (userEscDelay != nullptr && *userEscDelay != '\0') return std::nullopt;
    const bool remote =
        (sshConnection != nullptr && *sshConnection != '\0') || (sshTty != nullptr && *sshTty != '\0');
    return remote ? 100 : 25;
}

Layout ChooseLayout(int terminalRows, int terminalColumns) {
    // Both limits must hold. With 80 columns, 24 rows show 24 console rows, and 25 or more show
    // 25; a terminal of 79 columns gets no layout however tall it is.
    if (terminalColumns < kColumns || terminalRows < kWindowRows) return Layout{};
    return Layout{true, terminalRows >= kRows ? kRows : kWindowRows};
}

// Wraps the sentence greedily into lines no wider than the terminal, then centres the block in
// both directions. A terminal without a row or a column gets an empty list.
std::vector<PlacedText> TooSmallNotice(int terminalRows, int terminalColumns) {
    std::vector<PlacedText> placed;
    if (terminalRows < 1 || terminalColumns < 1) return placed;
    const std::string sentence = "Please make the terminal at least 80 columns by 24 rows (it is now " +
                                 std::to_string(terminalColumns) + " by " + std::to_string(terminalRows) +
                                 ").";
    // Break between words; a word wider than the terminal is cut.
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < sentence.size()) {
        std::size_t end = sentence.find(' ', pos);
        if (end == std::string::npos) end = sentence.size();
        std::string word = sentence.substr(pos, end - pos);
        // Skips the space; after the last word this passes the end of the sentence and stops the
        // loop.
        pos = end + 1;
        // Each pass cuts a piece off the word, places it or flushes the full line and tries again
        // on an empty one. At width 4, "Please" gives the line "Plea" and leaves "se"; "make" no
        // longer fits behind that, so "se" is flushed and "make" starts the next line.
        while (!word.empty()) {
            const std::size_t width = static_cast<std::size_t>(terminalColumns);
            if (line.empty() && word.size() > width) {
                lines.push_back(word.substr(0, width));
                word.erase(0, width);
                continue;
            }
            if (line.empty()) {
                line = word;
            } else if (line.size() + 1 + word.size() <= width) {
                line += ' ' + word;
            } else {
                lines.push_back(line);
                line.clear();
                continue;
            }
            word.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);

    // Lines beyond the terminal's height are dropped from the end, which also keeps the top row
    // from going negative.
    const int shown =
        static_cast<int>(lines.size()) < terminalRows ? static_cast<int>(lines.size()) : terminalRows;
    const int top = (terminalRows - shown) / 2;
    for (int i = 0; i < shown; ++i) {
        // The wrapping keeps this at or below the terminal's width, so the column is never
        // negative.
        const int length = static_cast<int>(lines[i].size());
        placed.push_back(PlacedText{top + i, (terminalColumns - length) / 2, lines[i]});
    }
    return placed;
}

ColorDepth DepthFor(bool hasColors, int colors) {
    // Fewer than 8 colours are treated as none, because StyleFor may hand out any number from 0 to
    // 7. Counts between two steps use the lower one: 88 colours count as Sixteen.
    if (!hasColors || colors < 8) return ColorDepth::None;
    if (colors >= 256) return ColorDepth::Palette256;
    if (colors >= 16) return ColorDepth::Sixteen;
    return ColorDepth::Eight;
}

// Compares squared RGB distances over all 240 entries. Light grey, 170 in each channel, lands on
// 248: its grey of 168 is at distance 12, while the nearest cube grey, 175, is at 75.
int NearestPaletteEntry(int pcColor) {
    const Rgb want = kPcShades[static_cast<std::size_t>(pcColor & 0x0F)];
    int best = 16;
    int bestDistance = INT_MAX;
    for (int entry = 16; entry < 256; ++entry) {
        const Rgb have = PaletteShade(entry);
        const int dr = have.r - want.r, dg = have.g - want.g, db = have.b - want.b;
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest entry wins a tie.
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return best;
}

CellStyle StyleFor(Attribute attribute, ColorDepth depth) {
    CellStyle style;
    // Set before the early return, so blinking text keeps its blink even without colours.
    style.blink = Blinks(attribute);
    const int foreground = Foreground(attribute);
    const int background = Background(attribute);
    // Light grey on black is what the console starts with: the player's own
    // terminal colours stand in for it.
    if (depth == ColorDepth::None || (foreground == 7 && background == 0)) return style;
    switch (depth) {
        case ColorDepth::Palette256:
            style.foreground = NearestPaletteEntry(foreground);
            style.background = NearestPaletteEntry(background);
            break;
        case ColorDepth::Sixteen:
            // AnsiColor handles three bits only, so the bright bit is split off and added back:
            // light red, 12, becomes 1 + 8 = 9.
            style.foreground = AnsiColor(foreground & 7) + (foreground & 8);
            style.background = AnsiColor(background);
            break;
        default:
            style.foreground = AnsiColor(foreground & 7);
            style.background = AnsiColor(background);
            // Only Eight gets here, as None has returned already. The bright bit has no colour
            // number of its own at this depth, so light red becomes colour 1 in bold.
            style.bold = (foreground & 8) != 0;
            break;
    }
    return style;
}

// Screen rows count from 1. Blank rows above the last filled one are kept to preserve the spacing,
// and a wholly blank screen gives an empty list.
std::vector<std::string> FinalLines(const Screen& screen) {
    int last = kRows;
    while (last > 0 && screen.TrimmedRow(last).empty()) --last;
    std::vector<std::string> lines;
    for (int row = 1; row <= last; ++row) lines.push_back(screen.TrimmedRow(row));
    return lines;
}

}  // namespace arenatown
