#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "describe_key.h"
#include "journal/key_names.h"
#include "terminal_under_test.h"
#include "terminals/full_screen/capability_keys.h"
#include "terminals/full_screen/key_input.h"
#include "terminals/full_screen/terminfo.h"

namespace arenatown::testing {
namespace {

// Each key the terminal database names for a terminal, sent as that entry
// says, decoded by the full-screen terminal's key input into the PC key it
// is: given as the PC's own scan codes, not the game's names for them.

constexpr Key Pc(int scanCode) { return Key::Extended(static_cast<unsigned char>(scanCode)); }

struct NamedKeyCase {
    const char* capability;
    Key key;
};

// clang-format off
const NamedKeyCase kNamed[] = {
    {"kcuu1", Pc(72)}, {"kcud1", Pc(80)}, {"kcub1", Pc(75)}, {"kcuf1", Pc(77)},
    {"khome", Pc(71)}, {"kend", Pc(79)}, {"kpp", Pc(73)}, {"knp", Pc(81)},
    {"kich1", Pc(82)}, {"kdch1", Pc(83)},
    // The keypad's corners as its digits are on the PC: 7 Home, 9 PgUp, 1 End, 3 PgDn.
    {"ka1", Pc(71)}, {"ka3", Pc(73)}, {"kc1", Pc(79)}, {"kc3", Pc(81)},
    {"kf1", Pc(59)}, {"kf2", Pc(60)}, {"kf3", Pc(61)}, {"kf4", Pc(62)}, {"kf5", Pc(63)},
    {"kf6", Pc(64)}, {"kf7", Pc(65)}, {"kf8", Pc(66)}, {"kf9", Pc(67)}, {"kf10", Pc(68)},
    {"kf11", Pc(133)}, {"kf12", Pc(134)},
    {"kLFT5", Pc(115)}, {"kRIT5", Pc(116)}, {"kEND5", Pc(117)}, {"kNXT5", Pc(118)}, {"kHOM5", Pc(119)},
    {"kbs", Key::Char(8)}, {"kent", Key::Char(13)},
};
// clang-format on

// The enumerator of the key capability `name`; a name the game does not
// declare fails the test.
std::optional<StringCap> Named(const std::string& name) {
    for (const CapabilityKey& entry : CapabilityKeys())
        if (name == EntryOf(entry.capability).name) return entry.capability;
    ADD_FAILURE() << name << " is not among the keys the game binds";
    return std::nullopt;
}

std::string Decoded(KeyDecoder& decoder, const std::string& bytes) {
    // Both calls add to the same list, so a key given only once the decoder's wait has passed
    // still counts, and a sequence broken into several keys shows up as a mismatch.
    std::vector<Key> keys;
    decoder.Feed(bytes, keys);
    decoder.WaitPassed(keys);
    return Describe(keys);
}

// Makes a sequence readable in a failure message: the bytes 1B 4F 41 come out as ESCOA. Other
// bytes are passed on unchanged.
std::string Printable(const std::string& bytes) {
    std::string text;
    for (char ch : bytes) text += ch == '\x1b' ? std::string("ESC") : std::string(1, ch);
    return text;
}

class NamedKeys : public ::testing::TestWithParam<TerminalType> {};

TEST_P(NamedKeys, EachDecodesToItsPcKey) {
    const std::string wrong = InChildWithTerminal(GetParam(), [] {
        KeyInput input(InputEncoding::Utf8);
        std::string text;
        int named = 0;
        for (const NamedKeyCase& c : kNamed) {
            const std::optional<StringCap> capability = Named(c.capability);
            const std::string bytes = capability ? Capability(*capability) : std::string();
            if (bytes.empty()) continue;
            ++named;
            const std::string got = Decoded(input.Reader().Decoder(), bytes);
            if (got != Describe(c.key))
                text += std::string(c.capability) + " (" + Printable(bytes) + ") gives " + got + ", not " +
                        Describe(c.key) + "\n";
        }
        if (named < 10) text += "only " + std::to_string(named) + " named keys in the entry\n";
        return text;
    });
    EXPECT_EQ(wrong, "");
}

// A capability added to the table without its PC key here is untested; a
// key without a journal word would be journalled as a number.
TEST(NamedKeyTable, EveryEntryIsExpectedHereAndHasAWord) {
    for (const CapabilityKey& entry : CapabilityKeys()) {
        const std::string name = EntryOf(entry.capability).name;
        bool expected = false;
        for (const NamedKeyCase& c : kNamed) expected = expected || name == c.capability;
        EXPECT_TRUE(expected) << name << " has no expected key in this test";
        const std::string word = KeyName(entry.key);
        EXPECT_FALSE(word.starts_with("Scan") || word.starts_with("Code")) << name << " gives " << word;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, NamedKeys,
                         ::testing::Values(TerminalType{"xterm-256color"}, TerminalType{"xterm"},
                                           TerminalType{"linux"}, TerminalType{"vt100"},
                                           TerminalType{"screen-256color"}, TerminalType{"rxvt"},
                                           TerminalType{"rxvt-unicode"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so rxvt-unicode becomes rxvt_unicode. The names must also
                             // stay distinct after the change.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace arenatown::testing
