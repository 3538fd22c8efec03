#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "terminal_under_test.h"
#include "terminals/full_screen/standard_capabilities.h"
#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/key_sequences.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown::testing {
namespace {

// Every capability the game asks for, standard and extended, found by
// Capability, Flag and Number as the library's own lookups by name
// (tigetstr, tigetflag, tigetnum) find it, and every extended one the entry
// has; names that are not capabilities, or of another kind, as absent.
// The places of the standard ones come from the header's names for them:
// each is checked here against the library's own table of names.

void AddNames(std::vector<std::string>& names, std::span<const StandardCapability> known) {
    for (const StandardCapability& capability : known) names.emplace_back(capability.name);
}

// The place of `name` in the library's table of one kind's names, or -1.
int LibraryPlace(const std::string& name, NCURSES_CONST char* const* table) {
    for (int i = 0; table[i] != nullptr; ++i)
        if (name == table[i]) return i;
    return -1;
}

// All names worth asking for: the standard ones the game knows and the
// keys it binds, the entry's extended ones, and some that no entry has.
std::vector<std::string> NamesToAsk() {
    std::vector<std::string> names{"", "nosuch", "Xx", "cupx", "kcuu"};
    AddNames(names, StandardFlags());
    AddNames(names, StandardNumbers());
    AddNames(names, StandardStrings());
    for (const NamedKey& key : NamedKeys()) names.emplace_back(key.capability);
    const TERMTYPE* type = reinterpret_cast<const TERMTYPE*>(cur_term);
    const int extended = type->ext_Booleans + type->ext_Numbers + type->ext_Strings;
    for (int i = 0; i < extended; ++i) names.emplace_back(type->ext_Names[i]);
    return names;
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
    for (const std::string& name : NamesToAsk()) {
        const char* n = name.c_str();
        if (Capability(n) != LibraryString(n)) wrong += "string " + name + "\n";
        if (Flag(n) != (tigetflag(n) > 0)) wrong += "flag " + name + "\n";
        if (Number(n) != LibraryNumber(n)) wrong += "number " + name + "\n";
        strings += !LibraryString(n).empty();
        flags += tigetflag(n) > 0;
        numbers += LibraryNumber(n) >= 0;
    }
    // An entry that loaded as nothing would compare equal everywhere (dumb
    // has two of the strings asked for: bel and cr).
    if (strings < 2 || flags < 1 || numbers < 1) wrong += "the entry has next to no capabilities\n";
    return wrong;
}

// A standard capability the game asks for under a name its table lacks
// would be looked for among the extended ones, and never found.
TEST(StandardCapabilities, AreAtTheLibrarysPlacesAndHoldEveryKeyTheGameBinds) {
    for (const auto& [known, table] :
         {std::pair{StandardStrings(), strnames}, std::pair{StandardFlags(), boolnames},
          std::pair{StandardNumbers(), numnames}})
        for (const StandardCapability& capability : known)
            EXPECT_EQ(capability.place, LibraryPlace(capability.name, table)) << capability.name;
    for (const NamedKey& key : NamedKeys()) {
        if (LibraryPlace(key.capability, strnames) >= 0) {
            EXPECT_GE(PlaceOf(key.capability, StandardStrings()), 0) << key.capability;
        }
    }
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
