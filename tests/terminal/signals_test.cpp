#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "real_game.h"

namespace arenatown::pty {
namespace {

struct SignalCase {
    const char* name;
    int signal;
    bool orderly;  // an ending asked for, as at a normal exit; otherwise a crash
};

class SignalFromOutside : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalFromOutside, EndsWithTheTerminalRestoredAndTheConventionalStatus) {
    const SignalCase& c = GetParam();
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game, "y"));
    game->Signal(c.signal);
    ASSERT_TRUE(EndsWith(*game, 128 + c.signal));
    EXPECT_TRUE(SettingsAsAtStart(*game));
    EXPECT_FALSE(game->AlternateScreen());
    EXPECT_TRUE(game->CursorVisible());
    EXPECT_TRUE(game->PenInDefaultColours());
    // An orderly ending leaves the last screen readable, as a normal exit does.
    if (c.orderly) {
        EXPECT_TRUE(ShowsSomewhere(*game, text::kTown, 0s));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalFromOutside,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM, true},
                                           SignalCase{"SIGHUP", SIGHUP, true},
                                           SignalCase{"SIGINT", SIGINT, true},
                                           SignalCase{"SIGSEGV", SIGSEGV, false},
                                           SignalCase{"SIGABRT", SIGABRT, false}),
                         [](const auto& info) { return std::string(info.param.name); });

char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

TEST(JobControl, StopRestoresTheTerminalAndContinueRedrawsTheScreen) {
    auto options = GameOptions();
    options.asJob = true;
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));

    game->Signal(SIGTSTP);
    ASSERT_TRUE(game->WaitUntil([&] { return ProcessState(game->pid()) == 'T'; }))
        << "the program did not stop";
    EXPECT_TRUE(SettingsAsAtStart(*game));
    // What it wrote before stopping may still be on its way through the terminal.
    EXPECT_TRUE(game->WaitUntil([&] { return !game->AlternateScreen() && game->CursorVisible(); }))
        << game->Dump();

    game->Signal(SIGCONT);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
    EXPECT_TRUE(game->WaitUntil([&] {
        return IsBlue(game->At(25, 80).background) && !game->CursorVisible();
    })) << game->Dump();
    game->Send("2");
    EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
}

// Input that is gone ends the program as a hang-up does.
constexpr int kInputGone = 128 + SIGHUP;

// Closing the master ends the program's input and hangs the terminal up, so
// the settings cannot be read afterwards: the terminal no longer exists.
TEST(HangUp, ClosingTheTerminalEndsTheProgram) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    game->CloseMaster();
    EXPECT_TRUE(EndsWith(*game, kInputGone));
}

TEST(HangUp, ClosingTheTerminalEndsTheProgramEvenWithHangUpsIgnored) {
    auto options = GameOptions();
    options.ignoreHangUp = true;
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game));
    game->CloseMaster();
    EXPECT_TRUE(EndsWith(*game, kInputGone));
}

}  // namespace
}  // namespace arenatown::pty
