#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "terminal_under_test.h"
#include "terminals/full_screen/terminfo.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown::testing {
namespace {

// Every capability the loaded entry can be asked for, standard and
// extended, found by Capability, Flag and Number as the library's own
// lookups by name (tigetstr, tigetflag, tigetnum) find it; and names that
// are not capabilities, or of another kind, as absent.

// The standard names of one kind, from the library's table, which ends with a null pointer.
void AddNames(std::vector<std::string>& names, NCURSES_CONST char* const* table) {
    for (int i = 0; table[i] != nullptr; ++i) names.emplace_back(table[i]);
}

// All names worth asking for: every standard one of each kind, the entry's
// extended ones, and some that no entry has.
std::vector<std::string> NamesToAsk() {
    std::vector<std::string> names{"", "nosuch", "Xx", "cupx", "kcuu"};
    AddNames(names, boolnames);
    AddNames(names, numnames);
    AddNames(names, strnames);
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
    // An entry that loaded as nothing would compare equal everywhere.
    if (strings < 3 || flags < 1 || numbers < 1) wrong += "the entry has next to no capabilities\n";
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
