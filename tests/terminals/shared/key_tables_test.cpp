#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "describe_key.h"
#include "terminals/shared/key_decoder.h"
#include "terminals/shared/key_sequences.h"

namespace arenatown {
namespace {

// Every sequence of the known-sequence table, decoded as a terminal sends
// it, against the key it is by the terminals' documentation, given as the
// IBM PC's own scan codes rather than the game's names for them.

// The PC keyboard's scan codes, as its BIOS reports them.
constexpr Key Pc(int scanCode) { return Key::Extended(static_cast<unsigned char>(scanCode)); }
constexpr Key kUp = Pc(72), kDown = Pc(80), kLeft = Pc(75), kRight = Pc(77);
constexpr Key kHome = Pc(71), kEnd = Pc(79), kPageUp = Pc(73), kPageDown = Pc(81);
constexpr Key kInsert = Pc(82), kDelete = Pc(83);
constexpr Key F(int n) { return Pc(n <= 10 ? 58 + n : 122 + n); }  // F11 and F12 are 133 and 134
constexpr Key kCtrlLeft = Pc(115), kCtrlRight = Pc(116), kCtrlEnd = Pc(117), kCtrlPageDown = Pc(118),
              kCtrlHome = Pc(119);
constexpr Key kEnter = Key::Char(13);

struct Expected {
    std::string_view bytes;
    Key key;
};

// clang-format off
const Expected kSequences[] = {
    // ANSI cursor keys, and the same in the cursor-key application mode (SS3).
    {"\x1b[A", kUp}, {"\x1b[B", kDown}, {"\x1b[C", kRight}, {"\x1b[D", kLeft},
    {"\x1bOA", kUp}, {"\x1bOB", kDown}, {"\x1bOC", kRight}, {"\x1bOD", kLeft},
    // Home and End: xterm's CSI and SS3 forms, the vt220 editing keypad (1 and
    // 4 are Find and Select where Home and End sit), rxvt's 7 and 8.
    {"\x1b[H", kHome}, {"\x1b[F", kEnd}, {"\x1bOH", kHome}, {"\x1bOF", kEnd},
    {"\x1b[1~", kHome}, {"\x1b[4~", kEnd}, {"\x1b[7~", kHome}, {"\x1b[8~", kEnd},
    {"\x1b[2~", kInsert}, {"\x1b[3~", kDelete}, {"\x1b[5~", kPageUp}, {"\x1b[6~", kPageDown},
    // F1 to F4 as PF1 to PF4, as vt220 function keys 11 to 14, as the Linux console's.
    {"\x1bOP", F(1)}, {"\x1bOQ", F(2)}, {"\x1bOR", F(3)}, {"\x1bOS", F(4)},
    {"\x1b[11~", F(1)}, {"\x1b[12~", F(2)}, {"\x1b[13~", F(3)}, {"\x1b[14~", F(4)},
    {"\x1b[[A", F(1)}, {"\x1b[[B", F(2)}, {"\x1b[[C", F(3)}, {"\x1b[[D", F(4)}, {"\x1b[[E", F(5)},
    // F5 to F12: the vt220 numbers, which skip 16 and 22.
    {"\x1b[15~", F(5)}, {"\x1b[17~", F(6)}, {"\x1b[18~", F(7)}, {"\x1b[19~", F(8)},
    {"\x1b[20~", F(9)}, {"\x1b[21~", F(10)}, {"\x1b[23~", F(11)}, {"\x1b[24~", F(12)},
    // Ctrl held: xterm's modifier parameter 5 ...
    {"\x1b[1;5D", kCtrlLeft}, {"\x1b[1;5C", kCtrlRight}, {"\x1b[1;5F", kCtrlEnd}, {"\x1b[1;5H", kCtrlHome},
    {"\x1b[6;5~", kCtrlPageDown}, {"\x1b[4;5~", kCtrlEnd}, {"\x1b[1;5~", kCtrlHome},
    // ... rxvt's lower-case SS3 cursor keys and its ^ for Ctrl on the editing keys.
    {"\x1bOd", kCtrlLeft}, {"\x1bOc", kCtrlRight},
    {"\x1b[8^", kCtrlEnd}, {"\x1b[7^", kCtrlHome}, {"\x1b[6^", kCtrlPageDown},
    // The keypad's Enter in application mode.
    {"\x1bOM", kEnter},
};
// clang-format on

std::string Shown(std::string_view bytes) { return "ESC" + std::string(bytes.substr(1)); }

std::string Decoded(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.Feed(bytes, keys);
    decoder.WaitPassed(keys);
    return Describe(keys);
}

TEST(KeyTables, EveryKnownSequenceDecodesToItsPcKey) {
    for (const Expected& e : kSequences) EXPECT_EQ(Decoded(e.bytes), Describe(e.key)) << Shown(e.bytes);
}

// A sequence added to the table without its expectation here is untested.
TEST(KeyTables, EveryEntryOfTheTableIsExpectedHere) {
    for (const SequenceKey& entry : KnownSequences()) {
        bool expected = false;
        for (const Expected& e : kSequences) expected = expected || e.bytes == entry.bytes;
        EXPECT_TRUE(expected) << Shown(entry.bytes) << " has no expected key in this test";
    }
}

}  // namespace
}  // namespace arenatown
