#include <gtest/gtest.h>
#include <signal.h>
#include <vterm.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// The bytes of the Insert key; each press switches between overwriting and inserting.
constexpr const char* kInsert = "\x1b[2~";
// What xterm's terminal description gives back: the user's own style.
constexpr const char* kUserStyle = "\x1b[2 q";

// The last cursor style (DECSCUSR) the program sent, or empty for none.
std::string LastStyleSent(const Session& session) {
    const std::string& out = session.Transcript();
    // Searches backwards from the final " q" to the nearest "\x1b[" before it, so earlier styles
    // in the transcript don't count.
    const size_t end = out.rfind(" q");
    if (end == std::string::npos) return {};
    const size_t start = out.rfind("\x1b[", end);
    // The 2 keeps the " q" itself: in "ab\x1b[2 q" start is 2 and end is 5, so 5 characters are
    // taken.
    return start == std::string::npos ? std::string() : out.substr(start, end + 2 - start);
}

TEST(CursorShape, IsABlinkingUnderlineWhenOverwritingAndABlockWhenInserting) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    // All three properties must hold at the same moment, since the cursor may be hidden or half
    // restyled while the game is still drawing.
    auto shows = [&](int shape) {
        return game->WaitUntil(
            [&] { return game->CursorVisible() && game->CursorBlink() && game->CursorShape() == shape; });
    };
    EXPECT_TRUE(shows(VTERM_PROP_CURSORSHAPE_UNDERLINE)) << game->CursorShape();
    game->Send(kInsert);
    EXPECT_TRUE(shows(VTERM_PROP_CURSORSHAPE_BLOCK)) << game->CursorShape();
    game->Send(kInsert);
    EXPECT_TRUE(shows(VTERM_PROP_CURSORSHAPE_UNDERLINE)) << game->CursorShape();
}

// However the game ends while the styled cursor shows, the user's style is
// the last one sent.
TEST(CursorShape, TheUsersStyleComesBackOnEveryWayOut) {
    struct Case {
        const char* name;
        int signal;  // 0: Ctrl+C and a key
    };
    for (const Case& c : {Case{"Ctrl+C", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGUSR1", SIGUSR1}}) {
        SCOPED_TRACE(c.name);
        auto game = StartGame();
        ASSERT_TRUE(ToTown(*game));
        ASSERT_TRUE(TownToArmoryList(*game));
        game->Send(kInsert);
        // Waiting for the block proves that the game's own style was in force, so the user's style
        // found at the end must have been sent on the way out.
        ASSERT_TRUE(game->WaitUntil([&] { return game->CursorShape() == VTERM_PROP_CURSORSHAPE_BLOCK; }));
        if (c.signal == 0) {
            game->Send("\x03");
            // Ctrl+C alone doesn't end the game: it asks for one more key, which must not be sent
            // before the question shows.
            ASSERT_TRUE(ShowsRow(*game, 17, "Hit any key to return to system"));
            game->Send("x");
        } else {
            game->Signal(c.signal);
        }
        // A signal's exit status follows the shell's convention, 128 plus its number: SIGTERM is
        // 15, so 143.
        ASSERT_TRUE(EndsWith(*game, c.signal == 0 ? 0 : 128 + c.signal));
        EXPECT_EQ(LastStyleSent(*game), kUserStyle);
        EXPECT_TRUE(game->CursorVisible());
    }
}

// Stopped by SIGTSTP or by the suspend key alike.
TEST(CursorShape, IsGivenBackWhileStoppedAndSetAgainAfter) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+Z" : "SIGTSTP");
        auto options = GameOptions();
        options.asJob = true;
        auto game = StartGame(options);
        ASSERT_TRUE(ToTown(*game));
        ASSERT_TRUE(TownToArmoryList(*game));
        ASSERT_TRUE(game->WaitUntil([&] { return game->CursorShape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }));
        if (byKey)
            game->Send("\x1a");
        else
            game->Signal(SIGTSTP);
        ASSERT_TRUE(game->WaitUntil([&] { return ProcessState(game->pid()) == 'T'; }))
            << "the game did not stop";
        EXPECT_TRUE(game->WaitUntil([&] { return LastStyleSent(*game) == kUserStyle; })) << "not given back";
        game->Signal(SIGCONT);
        EXPECT_TRUE(game->WaitUntil([&] {
            return LastStyleSent(*game) != kUserStyle &&
                   game->CursorShape() == VTERM_PROP_CURSORSHAPE_UNDERLINE;
        })) << "not set again";
    }
}

// A terminal without cursor styles gets none: its very visible cursor marks
// insert mode instead.
TEST(CursorShape, ATerminalWithoutStylesGetsNone) {
    auto game = StartGame(GameOptions({}, "linux"));
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send(kInsert);
    const std::string veryVisible = "\x1b[?25h\x1b[?8c";
    EXPECT_TRUE(game->WaitUntil([&] { return game->Transcript().find(veryVisible) != std::string::npos; }));
    game->Send("\x03");
    ASSERT_TRUE(ShowsRow(*game, 17, "Hit any key to return to system"));
    game->Send("x");
    ASSERT_TRUE(EndsWith(*game, 0));
    // Read after the exit, so it covers the insert mode and the way out alike: no style was set
    // and none given back.
    EXPECT_EQ(LastStyleSent(*game), "");
}

// Terminals whose entries lack Ss and Se get DECSCUSR where their type is
// known to take it, and their own style back at the end: DECSCUSR 0 where
// the terminal reads it as the style of its settings, a steady block for
// rxvt-unicode, which reads 0 as a blinking one; others none.
TEST(CursorShape, IsSetOnTypesKnownToTakeItWithoutTheirEntrySaying) {
    struct Case {
        const char* term;
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        const char* reset;  // empty: never styled
    };
    const Case cases[] = {
        {"rxvt-unicode-256color", {}, "\x1b[2 q"},
        {"xterm-kitty", {}, "\x1b[0 q"},
        {"screen", {{"TMUX", "/tmp/tmux-0/default,1,0"}}, "\x1b[0 q"},
        {"screen-256color", {{"STY", "1.pts-0.host"}}, ""},
        {"screen", {}, ""},
        {"vt100", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term + std::string(c.environment.empty() ? "" : " with " + c.environment[0].first));
        const bool styled = *c.reset != '\0';
        Options options = GameOptions({}, c.term);
        options.environment = c.environment;
        auto game = StartGame(options);
        ASSERT_TRUE(ToTown(*game));
        ASSERT_TRUE(TownToArmoryList(*game));
        game->Send(kInsert);
        if (styled) {
            EXPECT_TRUE(game->WaitUntil([&] {
                return game->CursorVisible() && game->CursorBlink() &&
                       game->CursorShape() == VTERM_PROP_CURSORSHAPE_BLOCK;
            })) << game->CursorShape();
        } else {
            game->WaitQuiet(30ms);
        }
        game->Send("\x03");
        ASSERT_TRUE(ShowsRow(*game, 17, "Hit any key to return to system"));
        game->Send("x");
        ASSERT_TRUE(EndsWith(*game, 0));
        EXPECT_EQ(LastStyleSent(*game), c.reset);
    }
}

// rxvt-unicode's cursor is a steady block unless its settings say
// otherwise: that is how the game leaves it, however it ends.
TEST(CursorShape, RxvtUnicodesIsASteadyBlockAgainAfterTheGame) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "Ctrl+C");
        auto game = StartGame(GameOptions({}, "rxvt-unicode-256color"));
        ASSERT_TRUE(ToTown(*game));
        ASSERT_TRUE(TownToArmoryList(*game));
        ASSERT_TRUE(game->WaitUntil([&] { return game->CursorShape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }));
        if (bySignal) {
            game->Signal(SIGTERM);
        } else {
            game->Send("\x03");
            ASSERT_TRUE(ShowsRow(*game, 17, "Hit any key to return to system"));
            game->Send("x");
        }
        ASSERT_TRUE(EndsWith(*game, bySignal ? 128 + SIGTERM : 0));
        EXPECT_EQ(game->CursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
        EXPECT_FALSE(game->CursorBlink());
    }
}

}  // namespace
}  // namespace arenatown::pty
