#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <tuple>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// Brings the game to `phase`, coloured, and returns the row it then shows.
::testing::AssertionResult ReachPhase(Session& game, Phase phase, std::string& shownLine) {
    if (auto shown = ToTown(game, "y"); !shown) return shown;
    shownLine = text::kTown;
    switch (phase) {
        case Phase::Scene:
            return ::testing::AssertionSuccess();
        case Phase::Pause: {
            game.Send(text::kTownToStreet);
            if (auto shown = ShowsRow(game, 4, text::kStreetChoices); !shown) return shown;
            game.Send(text::kStreetToBloodBank);
            if (auto shown = ShowsRow(game, 1, text::kBloodBank); !shown) return shown;
            game.Send(text::kBloodBankToDonation);
            if (auto shown = ShowsSomewhere(game, " How much blood do you want to donate?"); !shown)
                return shown;
            // The two-second pause after a donation.
            shownLine = " You feel weak. But on the other hand, you have more gold now.";
            game.Send("5\r");
            return ShowsSomewhere(game, shownLine);
        }
        case Phase::TypedNumber:
            if (auto shown = TownToArmoryList(game); !shown) return shown;
            game.Send("12");
            shownLine = text::kListFirst;
            if (game.WaitUntil(
                    [&] { return TypedAfter(game, text::kArmoryPromptRow, text::kChooseNumber) == "12"; }))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the typed number never showed\n" << game.Dump();
    }
    return ::testing::AssertionFailure();
}

// SIGTERM, SIGHUP and SIGINT ask the game to end, which it does as at a
// normal exit; the others are met in the handler.
// SIGTERM, SIGHUP and SIGINT ask the game to end, which it does as at a
// normal exit; the others are met in the handler. Every one in every kind of wait.
class SignalFromOutside : public ::testing::TestWithParam<std::tuple<SignalCase, Phase>> {};

TEST_P(SignalFromOutside, RestoresTheTerminalAndEndsByThatSignal) {
    const auto& [c, phase] = GetParam();
    auto game = StartGame();
    std::string shownLine;
    ASSERT_TRUE(ReachPhase(*game, phase, shownLine));
    game->Signal(c.signal);
    ASSERT_TRUE(EndsWith(*game, 128 + c.signal));
    EXPECT_EQ(game->EndingSignal(), c.signal) << "a parent must see the death by the signal";
    EXPECT_TRUE(SettingsAsAtStart(*game));
    EXPECT_FALSE(game->AlternateScreen());
    EXPECT_TRUE(game->CursorVisible());
    EXPECT_TRUE(game->PenInDefaultColours());
    // The last screen stays readable, as after a normal exit.
    EXPECT_TRUE(ShowsSomewhere(*game, shownLine, 0s)) << game->Dump();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalFromOutside,
                         ::testing::Combine(::testing::ValuesIn(EndingSignals()),
                                            ::testing::Values(Phase::Scene, Phase::Pause,
                                                              Phase::TypedNumber)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    PhaseName(std::get<1>(info.param));
                         });

// Signals that do not end the game: a broken pipe is seen as a failed write
// instead, and signals ignored by whoever started the game stay ignored.
TEST(SignalFromOutside, IgnoredOnesLeaveTheGamePlaying) {
    struct Case {
        const char* name;
        int signal;
        bool ignoredAtStart;
    };
    const Case cases[] = {
        {"SIGPIPE", SIGPIPE, false},
        {"SIGUSR1 ignored at start", SIGUSR1, true},
        {"SIGQUIT ignored at start", SIGQUIT, true},
        {"SIGALRM ignored at start", SIGALRM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = GameOptions();
        if (c.ignoredAtStart) options.ignoredSignals = {c.signal};
        auto game = StartGame(options);
        ASSERT_TRUE(ToTown(*game));
        game->Signal(c.signal);
        game->Send(text::kTownToStreet);
        EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
        EXPECT_TRUE(game->Running());
    }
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
    game->Send(text::kTownToStreet);
    EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
}

// The suspend key stops the game as SIGTSTP does, the shell's cursor and
// modes given back while it is stopped; `fg` (SIGCONT) brings the town
// back as it was, its keys read as before.
TEST(JobControl, CtrlZStopsTheGameAndContinueBringsItBackAsItWas) {
    auto options = GameOptions();
    options.asJob = true;
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));
    const termios gameModes = game->Settings();

    game->Send("\x1a");
    ASSERT_TRUE(game->WaitUntil([&] { return ProcessState(game->pid()) == 'T'; }))
        << "the program did not stop";
    EXPECT_TRUE(EverySettingAsAtStart(*game));
    EXPECT_TRUE(game->WaitUntil([&] {
        return !game->AlternateScreen() && game->CursorVisible() && game->PenInDefaultColours();
    })) << game->Dump();

    game->Signal(SIGCONT);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
    EXPECT_TRUE(game->WaitUntil([&] {
        return game->AlternateScreen() && IsBlue(game->At(25, 80).background) && !game->CursorVisible();
    })) << game->Dump();
    EXPECT_EQ(SettingsDifference(gameModes, game->Settings()), "");
    // The interrupt and quit keys are still the game's, not signals.
    game->Send("\x03\x1c" + text::kTownToStreet);
    EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    EXPECT_TRUE(game->Running());
}

// Stopped from outside, where the game cannot act first, while someone
// sets the terminal back to cooked modes: continued, it reads its keys in
// its own modes again and shows its screen again.
TEST(JobControl, AfterAStopFromOutsideTheGamesModesComeBack) {
    auto options = GameOptions();
    options.asJob = true;
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));
    const termios gameModes = game->Settings();

    EXPECT_TRUE(ModesComeBackAfterAStopFromOutside(*game, gameModes));
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
    game->Send(text::kTownToStreet);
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
