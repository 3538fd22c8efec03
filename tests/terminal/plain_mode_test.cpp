/*
 * Drives the program with `--plain` on an emulated terminal and checks what it shows, how it ends
 * and what it leaves behind in the terminal's settings. The tests share one path: start, answer
 * the colour question, walk to the armory's number prompt, then type an amount, break off or send
 * a signal. They wait for a text on the screen before sending the next keys, so they follow the
 * program's progress and not the clock. The ways to end form a table that one parameterized test
 * runs through.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>

#include "real_game.h"
#include "status_row.h"

namespace arenatown::pty {
namespace {

std::unique_ptr<Session> StartPlain() {
    Options options = GameOptions();
    options.arguments = {"--plain"};
    return StartGame(options);
}

// From start-up to the armory's prompt, with `typed` typed and shown there.
::testing::AssertionResult AtTheArmoryPrompt(Session& session, const std::string& typed) {
    if (auto shown = ShowsSomewhere(session, text::kColourQuestion); !shown) return shown;
    session.Send(text::kStartInMonochrome + text::kTownToArmory);
    if (auto shown = ShowsSomewhere(session, " Choose a number?"); !shown) return shown;
    session.Send(typed);
    return ShowsSomewhere(session, " Choose a number? " + typed);
}

TEST(PlainMode, ReadsATerminalsKeysWithoutEnterAndEchoesTypedAmounts) {
    auto game = StartPlain();
    ASSERT_TRUE(ShowsSomewhere(*game, text::kColourQuestion));
    // With both flags clear the kernel neither holds keys back until Enter nor echoes them, so the
    // digits awaited below can only come from the program.
    EXPECT_EQ(game->Settings().c_lflag & (ICANON | ECHO), 0u) << "read raw while playing";
    game->Send("n");
    ASSERT_TRUE(ShowsSomewhere(*game, text::kInstructionsLast));
    game->Send(" ");
    ASSERT_TRUE(ShowsSomewhere(*game, text::kTownChoices));
    game->Send(text::kTownToArmory);
    ASSERT_TRUE(ShowsSomewhere(*game, " Choose a number?"));
    game->Send("35");
    ASSERT_TRUE(ShowsSomewhere(*game, " Choose a number? 35"));
    game->Send("\x7f");
    ASSERT_TRUE(ShowsSomewhere(*game, " Choose a number? 3"));
    game->Send("\r");
    // 30 left of 100: the 5 was erased, so the purchase is number 3 and not 35.
    ASSERT_TRUE(ShowsSomewhere(*game, testing::StatusRow(30, 100)));
    // The transcript holds the raw bytes; the screen could not show this, as the emulator swallows
    // escape sequences.
    EXPECT_EQ(game->Transcript().find('\x1b'), std::string::npos) << "no escape sequence";
    EXPECT_TRUE(game->Running());
}

// An amount and its Enter in one write, as a paste or a fast typist sends
// them: the line says the amount whole, and the game takes it.
TEST(PlainMode, AnAmountAndEnterInOneWriteAreSaidWhole) {
    auto game = StartPlain();
    ASSERT_TRUE(ShowsSomewhere(*game, text::kColourQuestion));
    game->Send(text::kStartInMonochrome + text::kTownToArmory);
    ASSERT_TRUE(ShowsSomewhere(*game, " Choose a number?"));
    game->Send(text::Buy(item::LongSword));
    ASSERT_TRUE(ShowsSomewhere(*game, testing::StatusRow(100 - CatalogueRow(item::LongSword).price, 100)));
    EXPECT_NE(game->Transcript().find(" Choose a number? " + std::to_string(item::LongSword) + "\r\n"),
              std::string::npos)
        << game->Transcript();
    game->Send(text::kLeaveArmory + "\x1b");
    EXPECT_TRUE(EndsWith(*game, 0));
}

// Keys sent at the armory's prompt with "12" typed, then, once `shown` is on
// the screen, the last key; no keys: `signal` from outside instead.
struct Ending {
    const char* name;
    std::optional<std::string> keys;
    std::string shown;
    // Null in the signal rows, which never reach the `Send` that uses it.
    const char* last;
    // As a shell reports it: 128 plus the signal number, so SIGTERM (15) gives 143.
    int status;
    int signal = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row, not
// the struct's raw bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class PlainModeEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(PlainModeEnding, LeavesTheTerminalSettingsAsTheyWere) {
    const Ending& ending = GetParam();
    auto game = StartPlain();
    ASSERT_TRUE(AtTheArmoryPrompt(*game, "12"));
    if (ending.keys) {
        game->Send(*ending.keys);
        ASSERT_TRUE(ShowsSomewhere(*game, ending.shown));
        game->Send(ending.last);
    } else {
        game->Signal(ending.signal);
    }
    ASSERT_TRUE(EndsWith(*game, ending.status));
    // The session holds its own descriptor for the terminal's slave side, so the settings outlive
    // the program and can still be read.
    EXPECT_TRUE(EverySettingAsAtStart(*game));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PlainModeEnding,
    ::testing::Values(Ending{"EscapeAtTheTown", "\x7f\x7f" + text::kLeaveArmory, text::kTownChoices, "\x1b",
                             0},
                      Ending{"CtrlCInANumber", "\x03", "Hit any key to return to system", "x", 0},
                      Ending{"Sigterm", std::nullopt, "", nullptr, 128 + SIGTERM, SIGTERM},
                      // A crash puts the settings back too, from its signal handler.
                      Ending{"Sigabrt", std::nullopt, "", nullptr, 128 + SIGABRT, SIGABRT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainMode, CtrlCInANumberBreaksOnItsOwnLine) {
    auto game = StartPlain();
    ASSERT_TRUE(AtTheArmoryPrompt(*game, "7"));
    game->Send("\x03");
    ASSERT_TRUE(ShowsSomewhere(*game, "Hit any key to return to system"));
    // A zero timeout: this line and the next must already stand on the screen together with the
    // message just seen.
    EXPECT_TRUE(ShowsSomewhere(*game, "*Break*", 0s));
    EXPECT_TRUE(ShowsSomewhere(*game, " Choose a number? 7", 0s));
    game->Send("x");
    EXPECT_TRUE(EndsWith(*game, 0));
}

}  // namespace
}  // namespace arenatown::pty
