/*
 * Checks how terminal input becomes PC keys and how PC screen contents become what a terminal can
 * show. The key tests go from single bytes through an escape with one follower to whole sequences,
 * then check that the tables together reach the keys that have no character. The rest cover the
 * escape delay, the layout, the notice for a small terminal, the colours and the lines left at the
 * end. The functions take plain values such as sizes, colour counts and environment strings, so no
 * terminal has to be opened.
 */
#include "console/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace arenatown {
namespace {

// Turns a key into text so that a mismatch can be read in the failure message. The prefixes
// matter: without them scan code 30 and character code 30 would compare as equal.
std::string Describe(std::optional<Key> key) {
    if (!key) return "no key";
    if (key->IsExtended()) return "scan " + std::to_string(key->scan);
    return "code " + std::to_string(static_cast<int>(key->code));
}

struct ByteCase {
    // An int, because a plain char may be signed and would turn bytes such as 0xC3 negative.
    int byte;
    std::optional<Key> expected;
};

TEST(KeyForByte, GivesThePcCodeOrDropsTheByte) {
    const ByteCase cases[] = {
        {'\r', Key::Char(code::Enter)},
        {'\n', Key::Char(code::Enter)},
        {8, Key::Char(code::Backspace)},
        {127, Key::Char(code::Backspace)},
        {'\t', Key::Char(code::Tab)},
        {27, Key::Char(code::Escape)},
        {3, Key::Char(code::CtrlC)},
        {21, Key::Char(code::CtrlU)},
        {26, Key::Char(26)},
        {1, Key::Char(1)},
        {' ', Key::Char(' ')},
        {'a', Key::Char('a')},
        {'Z', Key::Char('Z')},
        {'~', Key::Char('~')},
        // NUL would read as an extended key with scan code 0.
        {0, std::nullopt},
        // The two bytes of a UTF-8 character, and other bytes above 127.
        {0xC3, std::nullopt},
        {0xA9, std::nullopt},
        {128, std::nullopt},
        {255, std::nullopt},
    };
    for (const ByteCase& c : cases)
        EXPECT_EQ(Describe(KeyForByte(c.byte)), Describe(c.expected)) << "byte " << c.byte;
}

// The value passed is what followed an escape. A letter gives the same Alt key in either case, so
// 'a' and 'A' both yield scan code 30. After a second escape the first one counts as the Escape
// key, and the second is still to be handled by itself.
TEST(CombineEscape, MakesAltLettersKeepsASecondEscapeAndDropsTheRest) {
    struct Case {
        int next;
        std::optional<Key> expected;
        bool nextStandsAlone;
    };
    const Case cases[] = {
        // Alt with a letter: the PC's scan codes follow the keyboard rows.
        {'a', Key::Extended(30), false},
        {'A', Key::Extended(30), false},
        {'q', Key::Extended(16), false},
        {'x', Key::Extended(45), false},
        {'z', Key::Extended(44), false},
        {'O', Key::Extended(24), false},
        {27, Key::Char(code::Escape), true},
        {'1', std::nullopt, false},
        {'[', std::nullopt, false},
        {'\r', std::nullopt, false},
        {0xC3, std::nullopt, false},
        // Alt with a key the terminal decoded, Up for instance.
        {0x103, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const EscapePair pair = CombineEscape(c.next);
        EXPECT_EQ(Describe(pair.key), Describe(c.expected)) << "next " << c.next;
        EXPECT_EQ(pair.nextStandsAlone, c.nextStandsAlone) << "next " << c.next;
    }
}

// Looks for an exact match of the whole sequence. A sequence missing from the table comes back as
// no key, which Describe then shows as such.
std::optional<Key> SequenceFor(std::string_view bytes) {
    for (const SequenceKey& s : KnownSequences())
        if (bytes == s.bytes) return s.key;
    return std::nullopt;
}

// Terminals differ in what they send for one key: Home alone appears here in four forms, ending in
// [H, OH, [1~ and [7~. Dropping one of them from the table would lose the key on the terminals
// that use it.
TEST(KnownSequences, MapTheFormsTerminalsSendToPcKeys) {
    struct Case {
        const char* bytes;
        Key expected;
    };
    const Case cases[] = {
        {"\x1b[A", Key::Extended(scan::Up)},
        {"\x1bOB", Key::Extended(scan::Down)},
        {"\x1b[D", Key::Extended(scan::Left)},
        {"\x1bOC", Key::Extended(scan::Right)},
        {"\x1b[H", Key::Extended(scan::Home)},
        {"\x1b[F", Key::Extended(scan::End)},
        {"\x1bOH", Key::Extended(scan::Home)},
        {"\x1bOF", Key::Extended(scan::End)},
        {"\x1b[1~", Key::Extended(scan::Home)},
        {"\x1b[4~", Key::Extended(scan::End)},
        {"\x1b[7~", Key::Extended(scan::Home)},
        {"\x1b[8~", Key::Extended(scan::End)},
        {"\x1b[2~", Key::Extended(scan::Insert)},
        {"\x1b[3~", Key::Extended(scan::Delete)},
        {"\x1b[5~", Key::Extended(scan::PageUp)},
        {"\x1b[6~", Key::Extended(scan::PageDown)},
        {"\x1bOP", Key::Extended(scan::F1)},
        {"\x1b[[A", Key::Extended(scan::F1)},
        {"\x1b[[E", Key::Extended(63)},
        {"\x1b[15~", Key::Extended(63)},
        {"\x1b[21~", Key::Extended(scan::F10)},
        {"\x1b[23~", Key::Extended(scan::F11)},
        {"\x1b[24~", Key::Extended(scan::F12)},
        {"\x1b[1;5D", Key::Extended(scan::CtrlLeft)},
        {"\x1b[1;5C", Key::Extended(scan::CtrlRight)},
        {"\x1b[1;5F", Key::Extended(scan::CtrlEnd)},
        {"\x1b[6;5~", Key::Extended(scan::CtrlPageDown)},
        {"\x1b[1;5H", Key::Extended(scan::CtrlHome)},
        {"\x1bOM", Key::Char(code::Enter)},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The escape byte is left out of the message, because printing it raw would make the
        // tester's own terminal act on the sequence.
        for (char ch : std::string_view(c.bytes + 1)) shown += ch;
        EXPECT_EQ(Describe(SequenceFor(c.bytes)), Describe(c.expected)) << "ESC " << shown;
    }
}

// A sequence that is the start of another cannot be bound next to it: the
// key reader would take the shorter one and leave the rest as typed keys.
TEST(KnownSequences, AreEscapeSequencesNoneOfWhichStartsAnother) {
    const auto sequences = KnownSequences();
    for (const SequenceKey& a : sequences) {
        const std::string_view bytes = a.bytes;
        // An escape with a single follower is CombineEscape's business, so the table's entries
        // need at least two bytes after the escape.
        EXPECT_GE(bytes.size(), 3u) << bytes.substr(1);
        EXPECT_EQ(bytes.front(), '\x1b') << bytes.substr(1);
        for (const SequenceKey& b : sequences) {
            // Skips an entry by its address and not by its text, so two entries with the same
            // bytes are still caught: equal texts start each other.
            if (&a == &b) continue;
            EXPECT_FALSE(std::string_view(b.bytes).starts_with(bytes))
                << "ESC" << bytes.substr(1) << " starts ESC" << std::string_view(b.bytes).substr(1);
        }
    }
}

TEST(KeyTables, ReachEveryPcKeyWithoutACharacter) {
    std::vector<Key> reachable;
    // A key may come from either table, so the keys of both are gathered before searching.
    for (const NamedKey& k : NamedKeys()) reachable.push_back(k.key);
    for (const SequenceKey& k : KnownSequences()) reachable.push_back(k.key);
    std::vector<unsigned char> wanted = {
        scan::Up,       scan::Down,      scan::Left,    scan::Right,        scan::Home,    scan::End,
        scan::PageUp,   scan::PageDown,  scan::Insert,  scan::Delete,       scan::F11,     scan::F12,
        scan::CtrlLeft, scan::CtrlRight, scan::CtrlEnd, scan::CtrlPageDown, scan::CtrlHome};
    // Relies on the scan codes from F1 to F10 being consecutive; F11 and F12 are listed separately
    // above.
    for (unsigned char f = scan::F1; f <= scan::F10; ++f) wanted.push_back(f);
    for (unsigned char s : wanted) {
        bool found = false;
        for (Key k : reachable) found = found || k == Key::Extended(s);
        EXPECT_TRUE(found) << "scan " << int{s};
    }
}

// Either SSH variable is enough to raise the delay from 25 to 100. An empty variable counts the
// same as an unset one, in all three places.
TEST(EscapeDelay, IsShortLocallyLongerRemotelyAndTheUsersChoiceWhenSet) {
    struct Case {
        const char* escDelay;
        const char* sshConnection;
        const char* sshTty;
        // No value means that the delay is not to be changed, since the user has set ESCDELAY;
        // this holds over SSH too.
        std::optional<int> expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 25},
        {"", nullptr, nullptr, 25},
        {nullptr, "10.0.0.1 5000 10.0.0.2 22", nullptr, 100},
        {nullptr, nullptr, "/dev/pts/3", 100},
        {nullptr, "", "", 25},
        {"300", nullptr, nullptr, std::nullopt},
        {"10", "10.0.0.1 5000 10.0.0.2 22", "/dev/pts/3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeDelay(c.escDelay, c.sshConnection, c.sshTty), c.expected)
            << "ESCDELAY=" << (c.escDelay ? c.escDelay : "(unset)")
            << " SSH_CONNECTION=" << (c.sshConnection ? c.sshConnection : "(unset)")
            << " SSH_TTY=" << (c.sshTty ? c.sshTty : "(unset)");
    }
}

// The arguments are rows first, then columns, while the messages print columns by rows. Both 24
// rows and 80 columns are needed; a taller terminal still shows only 25 rows, as with 43 by 132.
TEST(ChooseLayout, ShowsAllTheRowsThatFitFromEightyByTwentyFour) {
    struct Case {
        int rows, columns;
        bool fits;
        int shown;
    };
    const Case cases[] = {
        {24, 80, true, 24}, {25, 80, true, 25},  {43, 132, true, 25}, {24, 200, true, 24}, {23, 80, false, 0},
        {24, 79, false, 0}, {100, 60, false, 0}, {1, 1, false, 0},    {0, 0, false, 0},
    };
    for (const Case& c : cases) {
        const Layout layout = ChooseLayout(c.rows, c.columns);
        EXPECT_EQ(layout.fits, c.fits) << c.columns << "x" << c.rows;
        // The row count has a meaning only when the layout fits; the zeros in the other cases are
        // not compared.
        if (c.fits) {
            EXPECT_EQ(layout.rows, c.shown) << c.columns << "x" << c.rows;
        }
    }
}

TEST(TooSmallNotice, IsOneCentredSentenceWithTheSizeThatStaysOnTheTerminal) {
    struct Case {
        int rows, columns;
    };
    const Case cases[] = {{23, 80}, {24, 79}, {20, 60}, {10, 30}, {5, 12}, {2, 8}, {1, 1}, {60, 20}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        const std::vector<PlacedText> notice = TooSmallNotice(c.rows, c.columns);
        // Stops the test here if there are no lines, because the first and last are read further
        // down.
        ASSERT_FALSE(notice.empty()) << size;
        std::string joined;
        for (std::size_t i = 0; i < notice.size(); ++i) {
            const PlacedText& line = notice[i];
            const int length = static_cast<int>(line.text.size());
            EXPECT_GE(line.row, 0) << size;
            EXPECT_LT(line.row, c.rows) << size;
            EXPECT_GE(line.column, 0) << size;
            EXPECT_LE(line.column + length, c.columns) << size;
            // Centred: the margins left and right differ by one at most.
            const int right = c.columns - line.column - length;
            EXPECT_LE(std::abs(right - line.column), 1) << size << " line " << i;
            if (i > 0) {
                EXPECT_EQ(line.row, notice[i - 1].row + 1) << size;
            }
            // The sentence is put together again from its lines, with a blank where it was broken.
            // On a terminal one column wide the pieces are joined without blanks.
            joined += (i > 0 && c.columns > 1 ? " " : "") + line.text;
        }
        // Counts the free rows above and below the notice. A single line on 23 rows has to be on
        // row 11, counted from 0, which leaves 11 on either side.
        const int top = notice.front().row;
        const int bottom = c.rows - 1 - notice.back().row;
        EXPECT_LE(std::abs(top - bottom), 1) << size;
        // The complete sentence is demanded only from 20 columns up; for narrower terminals just
        // the placement is checked.
        if (c.columns >= 20) {
            EXPECT_EQ(joined, "Please make the terminal at least 80 columns by 24 rows (it is now " +
                                  std::to_string(c.columns) + " by " + std::to_string(c.rows) + ").")
                << size;
        }
    }
}

// A count between two depths falls to the lower one, so 88 colours are used as sixteen. A false
// first argument means no colours, whatever the count.
TEST(DepthFor, FollowsTheColoursTheTerminalHas) {
    EXPECT_EQ(DepthFor(false, 256), ColorDepth::None);
    EXPECT_EQ(DepthFor(true, 0), ColorDepth::None);
    EXPECT_EQ(DepthFor(true, 8), ColorDepth::Eight);
    EXPECT_EQ(DepthFor(true, 16), ColorDepth::Sixteen);
    EXPECT_EQ(DepthFor(true, 88), ColorDepth::Sixteen);
    EXPECT_EQ(DepthFor(true, 256), ColorDepth::Palette256);
    EXPECT_EQ(DepthFor(true, 1 << 24), ColorDepth::Palette256);
}

// In an attribute the low four bits are the foreground, the next three the background and the top
// bit blink. Going from PC to terminal order swaps the red and blue bits: background 1 in 0x17
// becomes 4, foreground 6 becomes 3, and 14, which is 8 + 6, becomes 8 + 3 = 11. With 256 colours
// the numbers are those of NearestPaletteEntry, so 0x17 gives 248 on 19.
TEST(StyleFor, ShowsPcColoursWithWhatTheTerminalHas) {
    struct Case {
        Attribute attribute;
        ColorDepth depth;
        CellStyle expected;
    };
    // The default style has -1 for both colours, which leaves the terminal's own in place.
    const CellStyle plain{};
    const Case cases[] = {
        // The initial light grey on black is the terminal's own colours, at every depth.
        {0x07, ColorDepth::Palette256, plain},
        {0x07, ColorDepth::Sixteen, plain},
        {0x07, ColorDepth::Eight, plain},
        {0x87, ColorDepth::Eight, CellStyle{-1, -1, false, true}},
        // Light grey on blue.
        {0x17, ColorDepth::Palette256, CellStyle{248, 19, false, false}},
        {0x17, ColorDepth::Sixteen, CellStyle{7, 4, false, false}},
        {0x17, ColorDepth::Eight, CellStyle{7, 4, false, false}},
        // The PC counts blue-green-red, terminals red-green-blue: brown is yellow's dark half.
        {MakeAttribute(4, 6, false), ColorDepth::Eight, CellStyle{1, 3, false, false}},
        {MakeAttribute(3, 0, false), ColorDepth::Sixteen, CellStyle{6, 0, false, false}},
        // Bright foregrounds: colours 8 to 15, or bold where there are only 8.
        {MakeAttribute(15, 1, false), ColorDepth::Sixteen, CellStyle{15, 4, false, false}},
        {MakeAttribute(15, 1, false), ColorDepth::Eight, CellStyle{7, 4, true, false}},
        {MakeAttribute(14, 1, true), ColorDepth::Sixteen, CellStyle{11, 4, false, true}},
        {MakeAttribute(9, 0, false), ColorDepth::Palette256, CellStyle{63, 16, false, false}},
        // No colours: plain text, blink kept.
        {0x17, ColorDepth::None, plain},
        {MakeAttribute(14, 1, true), ColorDepth::None, CellStyle{-1, -1, false, true}},
    };
    for (const Case& c : cases) {
        const CellStyle got = StyleFor(c.attribute, c.depth);
        EXPECT_EQ(got, c.expected) << "attribute " << int{c.attribute} << " depth "
                                   << static_cast<int>(c.depth) << ": got " << got.foreground << "/"
                                   << got.background << " bold " << got.bold << " blink " << got.blink;
    }
}

// Entries below 16 are ruled out because users' themes commonly change those, while the cube and
// the grey ramp normally stay fixed. No two PC colours may share an entry, or text in one on the
// other would vanish.
TEST(NearestPaletteEntry, PicksFixedEntriesCloseToEachPcShade) {
    // Black, blue, light grey, dark grey, white: the cube and the grey ramp.
    EXPECT_EQ(NearestPaletteEntry(0), 16);
    EXPECT_EQ(NearestPaletteEntry(1), 19);
    EXPECT_EQ(NearestPaletteEntry(7), 248);
    EXPECT_EQ(NearestPaletteEntry(8), 240);
    EXPECT_EQ(NearestPaletteEntry(15), 231);
    std::vector<int> entries;
    for (int pc = 0; pc < 16; ++pc) {
        const int entry = NearestPaletteEntry(pc);
        EXPECT_GE(entry, 16) << "PC colour " << pc;
        EXPECT_LE(entry, 255) << "PC colour " << pc;
        for (int other : entries) EXPECT_NE(entry, other) << "PC colour " << pc;
        entries.push_back(entry);
    }
}

// Rows and columns count from 1 here. Only characters decide whether a row was written, so filling
// the screen with blue blanks still gives no lines.
TEST(FinalLines, AreTheRowsUpToTheLastWrittenOneWithoutTrailingBlanks) {
    Screen screen;
    EXPECT_TRUE(FinalLines(screen).empty());

    const Attribute blue = MakeAttribute(7, 1, false);
    for (int row = 1; row <= kRows; ++row) screen.FillRow(row, Cell{' ', blue});
    EXPECT_TRUE(FinalLines(screen).empty()) << "coloured blanks are still blank";

    const std::string died = " Alas, you have died.";
    for (std::size_t i = 0; i < died.size(); ++i) screen.At(3, static_cast<int>(i) + 1).ch = died[i];
    screen.At(1, 2).ch = 'x';
    // The blank before each text is kept, and the untouched row 2 stays as an empty line, so the
    // text below it keeps its place.
    EXPECT_EQ(FinalLines(screen), (std::vector<std::string>{" x", "", died}));

    // Writing the last cell of the screen brings all 25 rows back. The 79 blanks before it are
    // kept, as only trailing ones are cut.
    screen.At(25, 80).ch = 'z';
    const std::vector<std::string> all = FinalLines(screen);
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all.back(), std::string(79, ' ') + "z");
}

}  // namespace
}  // namespace arenatown
