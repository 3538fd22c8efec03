#include <gtest/gtest.h>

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

TEST(Environment, ATerminalWithoutCursorAddressingIsNamedAndRefused) {
    auto game = StartGame(GameOptions({}, "dumb"));
    ASSERT_TRUE(EndsWith(*game, 1));
    EXPECT_EQ(Sentence(*game),
              "arenatown cannot draw on a terminal of type \"dumb\", which lacks cursor addressing.");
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
