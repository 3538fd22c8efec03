#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// The first line the program wrote, which for a refusal is its whole sentence.
std::string Sentence(Session& session) {
    const std::string& out = session.Transcript();
    return out.substr(0, out.find_first_of("\r\n"));
}

// A TERM the database does not have is quoted in the refusal, but never raw:
// nothing it holds may reach the terminal, and a long one is cut short.
TEST(Environment, AnUnknownTerminalTypeIsQuotedShortAndEscaped) {
    struct Case {
        const char* name;
        std::string term;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", "no-such-terminal-type", "\"no-such-terminal-type\""},
        {"a space", "vt 100", "\"vt 100\""},
        {"escape codes", "x\x1b[31mRED\x1b]0;title\x07", "\"x\\x1b[31mRED\\x1b]0;title\\x07\""},
        {"5000 bytes", std::string(5000, 'v'), "\"" + std::string(40, 'v') + "\"..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(GameOptions({}, c.term));
        ASSERT_TRUE(EndsWith(*game, 1));
        EXPECT_EQ(game->Transcript().find('\x1b'), std::string::npos) << game->Transcript();
        EXPECT_EQ(Sentence(*game), "arenatown does not know the terminal type " + c.quoted +
                                       "; set TERM to a type the terminal database has, such as xterm.");
    }
}

// A terminal description of its own, compiled into a scratch database: the
// ones installed that lack cursor addressing are hard-copy or "dumb", which
// the plain mode takes.
TEST(Environment, ATerminalWithoutCursorAddressingIsNamedAndRefused) {
    char folder[] = "/tmp/arenatown-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string source = std::string(folder) + "/nocup.src";
    std::ofstream(source) << "nocup|a terminal without cursor addressing,\n"
                             "\tam, cols#80, lines#24, bel=^G, cr=\\r, cud1=\\n, ind=\\n,\n";
    const std::string compile = "tic -x -o " + std::string(folder) + " " + source + " 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    auto options = GameOptions({}, "nocup");
    options.environment = {{"TERMINFO", std::string(folder)}};
    auto game = StartGame(options);
    EXPECT_TRUE(EndsWith(*game, 1));
    EXPECT_EQ(Sentence(*game),
              "arenatown cannot draw on a terminal of type \"nocup\", which lacks cursor addressing.");
    std::filesystem::remove_all(folder);
}

// The terminal knows its own size, so sizes in the environment that no screen
// could have do not stop the game.
TEST(Environment, ImpossibleLinesAndColumnsGiveWayToTheTerminalsOwnSize) {
    auto options = GameOptions();
    options.environment = {{"LINES", "100000"}, {"COLUMNS", "100000"}};
    auto game = StartGame(options);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kColourQuestion));
    EXPECT_TRUE(ToTown(*game));
}

}  // namespace
}  // namespace arenatown::pty
