#include "terminals/asciicast/xterm_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_under_test.h"
#include "terminals/full_screen/pen_colors.h"
#include "terminals/full_screen/terminal_environment.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown::testing {
namespace {

// The strings the asciicast is drawn with are a copy of one entry of the
// terminal database: each is checked against the entry itself, expanded by
// the database's own library, with every number the painter may give it.

std::string Entry(const char* name) {
    const char* string = tigetstr(name);
    return string == nullptr || string == reinterpret_cast<const char*>(-1) ? "<none>" : string;
}

template <typename Append>
std::string Appended(Append append) {
    std::string out;
    append(out);
    return out;
}

std::string Mismatches() {
    std::string wrong;
    const auto check = [&wrong](const std::string& what, std::string_view ours, const std::string& entry) {
        if (ours != entry) wrong += what + " differs from the entry's\n";
    };
    check("sgr0", xterm::kAttributesOff, Entry("sgr0"));
    check("bold", xterm::kBold, Entry("bold"));
    check("blink", xterm::kBlink, Entry("blink"));
    check("clear", xterm::kClear, Entry("clear"));
    check("el", xterm::kClearLine, Entry("el"));
    check("civis", xterm::kHideCursor, Entry("civis"));
    check("cnorm", xterm::kNormalCursor, Entry("cnorm"));
    check("bel", xterm::kBell, Entry("bel"));
    const std::string cup = Entry("cup"), setaf = Entry("setaf"), setab = Entry("setab"), ss = Entry("Ss");
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            check("cup " + std::to_string(row) + " " + std::to_string(column),
                  Appended([&](std::string& out) { xterm::MoveTo(out, row, column); }),
                  tiparm(cup.c_str(), row, column));
    for (int color = 0; color < xterm::kColors; ++color) {
        check("setaf " + std::to_string(color),
              Appended([&](std::string& out) { xterm::Foreground(out, color); }),
              tiparm(setaf.c_str(), color));
        check("setab " + std::to_string(color),
              Appended([&](std::string& out) { xterm::Background(out, color); }),
              tiparm(setab.c_str(), color));
    }
    for (int style = 0; style <= 6; ++style)
        check("Ss " + std::to_string(style),
              Appended([&](std::string& out) { xterm::CursorStyle(out, style); }), tiparm(ss.c_str(), style));
    // What the painter takes for granted of the terminal: its colours, an
    // erase in the pen's background, and a last cell written without a scroll.
    if (tigetnum("colors") != xterm::kColors) wrong += "colors differs\n";
    const std::string term(xterm::kTerm);
    const TerminalEnvironment environment{term.c_str()};
    if (ColorDepthFor(true, environment) != DepthFor(true, xterm::kColors))
        wrong += "the entry's colour depth differs\n";
    if (tigetflag("bce") != 1) wrong += "the entry lacks bce\n";
    if (tigetflag("am") == 1 && tigetflag("xenl") != 1) wrong += "the last cell would scroll\n";
    return wrong;
}

TEST(XtermStrings, AreTheTerminalDatabasesOwn) {
    const std::string term(xterm::kTerm);
    EXPECT_EQ(InChildWithTerminal(TerminalType{term.c_str()}, Mismatches), "");
}

}  // namespace
}  // namespace arenatown::testing
