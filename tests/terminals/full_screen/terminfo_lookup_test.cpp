#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "terminal_under_test.h"
#include "terminals/full_screen/capabilities.h"
#include "terminals/full_screen/terminfo.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown::testing {
namespace {

// Every capability the game asks for, each enumerator of capabilities.h,
// found by Capability, Flag and Number as the library's own lookups by name
// (tigetstr, tigetflag, tigetnum) find it. The places of the standard ones
// come from the header's names for them: each is checked here against the
// library's own table of names, and no extended one may be a standard name.

// The place of `name` in the library's table of one kind's names, or -1.
int LibraryPlace(const std::string& name, NCURSES_CONST char* const* table) {
    for (int i = 0; table[i] != nullptr; ++i)
        if (name == table[i]) return i;
    return -1;
}

template <typename Cap>
void CheckPlaces(int count, NCURSES_CONST char* const* table) {
    for (int i = 0; i < count; ++i) {
        const CapabilityEntry& entry = EntryOf(static_cast<Cap>(i));
        // A standard name declared as extended would be looked for among
        // the entry's own, and never found.
        EXPECT_EQ(entry.place, LibraryPlace(entry.name, table)) << entry.name;
    }
}

TEST(Capabilities, StandardOnesAreAtTheLibrarysPlacesAndNoStandardOneIsTakenForExtended) {
    CheckPlaces<FlagCap>(kFlagCaps, boolnames);
    CheckPlaces<NumberCap>(kNumberCaps, numnames);
    CheckPlaces<StringCap>(kStringCaps, strnames);
}

std::string LibraryString(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? std::string() : std::string(value);
}

// tigetnum's value as the loaded entry holds it (a short), -1 for none.
int LibraryNumber(const char* name) {
    const int value = tigetnum(name);
    return value < 0 ? -1 : std::min(value, 32767);
}

std::string Mismatches() {
    std::string wrong;
    int strings = 0, flags = 0, numbers = 0;
    for (int i = 0; i < kStringCaps; ++i) {
        const auto capability = static_cast<StringCap>(i);
        const char* name = EntryOf(capability).name;
        if (Capability(capability) != LibraryString(name)) wrong += std::string("string ") + name + "\n";
        strings += !LibraryString(name).empty();
    }
    for (int i = 0; i < kFlagCaps; ++i) {
        const auto capability = static_cast<FlagCap>(i);
        const char* name = EntryOf(capability).name;
        if (Flag(capability) != (tigetflag(name) > 0)) wrong += std::string("flag ") + name + "\n";
        flags += tigetflag(name) > 0;
    }
    for (int i = 0; i < kNumberCaps; ++i) {
        const auto capability = static_cast<NumberCap>(i);
        const char* name = EntryOf(capability).name;
        if (Number(capability) != LibraryNumber(name)) wrong += std::string("number ") + name + "\n";
        numbers += LibraryNumber(name) >= 0;
    }
    // An entry that loaded as nothing would compare equal everywhere (dumb
    // has two of the strings asked for: bel and cr).
    if (strings < 2 || flags < 1 || numbers < 1) wrong += "the entry has next to no capabilities\n";
    return wrong;
}

class TerminfoLookup : public ::testing::TestWithParam<TerminalType> {};

TEST_P(TerminfoLookup, FindsWhatTheLibraryFinds) {
    EXPECT_EQ(InChildWithTerminal(GetParam(), Mismatches), "");
}

// Entries with extended capabilities of every kind (xterm-direct's RGB and
// 16777216 colours, tmux's cursor shapes, kitty's own keys), with none
// (vt100, dumb), and one with a capability taken away.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoLookup,
                         ::testing::Values(TerminalType{"xterm-256color"}, TerminalType{"xterm-direct"},
                                           TerminalType{"tmux-256color"}, TerminalType{"xterm-kitty"},
                                           TerminalType{"linux"}, TerminalType{"vt100"},
                                           TerminalType{"rxvt-unicode"}, TerminalType{"dumb"},
                                           TerminalType{"xterm-256color", "xenl"}),
                         [](const auto& info) {
                             std::string name = Describe(info.param);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace arenatown::testing
