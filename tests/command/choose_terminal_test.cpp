/*
 * Checks which terminal kind follows from the parsed options, whether the output is a terminal,
 * and the value of TERM.
 */
#include "choose_terminal.h"

#include <gtest/gtest.h>

namespace arenatown {
namespace {

// The rows fix an order of precedence: --json wins even over a file and a dumb terminal. Otherwise
// --plain, output to a file or a dumb TERM is each enough for plain mode, and the full screen is
// what remains.
TEST(ChooseTerminal, FollowsTheOptionsThenTheOutputThenTerm) {
    Options none, plain, json;
    plain.plain = true;
    json.json = true;
    const struct {
        const char* name;
        const Options& options;
        bool outputIsTerminal;
        const char* term;
        TerminalKind kind;
    } cases[] = {
        {"a terminal", none, true, "xterm", TerminalKind::FullScreen},
        // An unknown or missing TERM is the full screen's to report.
        {"an unknown TERM", none, true, "no-such-terminal", TerminalKind::FullScreen},
        {"no TERM", none, true, nullptr, TerminalKind::FullScreen},
        {"a dumb terminal", none, true, "dumb", TerminalKind::Plain},
        {"output to a file", none, false, "xterm", TerminalKind::Plain},
        {"--plain", plain, true, "xterm", TerminalKind::Plain},
        {"--json", json, true, "xterm", TerminalKind::Json},
        {"--json to a file", json, false, "dumb", TerminalKind::Json},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTerminalKind(c.options, c.outputIsTerminal, c.term), c.kind) << c.name;
}

}  // namespace
}  // namespace arenatown
