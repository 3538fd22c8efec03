#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// Each signal sent to the full-screen game in the town, with the game
// started as a shell starts it (the signal's default action) and started
// with the signal ignored (nohup, a background job, a parent that ignores
// it): what the game does then, and that the terminal is left as it was
// whenever the game gives it up.

enum class Outcome {
    PlaysOn,  // the game goes on as if nothing had come
    Stops,    // the process stops, as a job does, its terminal given back
    Ends,     // the game ends, its terminal given back, killed by that very signal
};

struct Row {
    const char* name;
    int signal;
    Outcome startedDefault;
    Outcome startedIgnored;
};

// clang-format off
const Row kRows[] = {
    // Asked to end. SIGTERM is how a system asks every program to end, so
    // even ignored at the start it ends the game; an ignored interrupt or
    // hang-up is the starter's wish to keep the game through them.
    {"SIGTERM", SIGTERM, Outcome::Ends, Outcome::Ends},
    {"SIGHUP", SIGHUP, Outcome::Ends, Outcome::PlaysOn},
    {"SIGINT", SIGINT, Outcome::Ends, Outcome::PlaysOn},
    // Ending by default: an ignored one stays ignored.
    {"SIGQUIT", SIGQUIT, Outcome::Ends, Outcome::PlaysOn},
    {"SIGUSR1", SIGUSR1, Outcome::Ends, Outcome::PlaysOn},
    {"SIGUSR2", SIGUSR2, Outcome::Ends, Outcome::PlaysOn},
    {"SIGALRM", SIGALRM, Outcome::Ends, Outcome::PlaysOn},
    {"SIGVTALRM", SIGVTALRM, Outcome::Ends, Outcome::PlaysOn},
    {"SIGPROF", SIGPROF, Outcome::Ends, Outcome::PlaysOn},
    {"SIGXCPU", SIGXCPU, Outcome::Ends, Outcome::PlaysOn},
    {"SIGXFSZ", SIGXFSZ, Outcome::Ends, Outcome::PlaysOn},
    {"SIGPWR", SIGPWR, Outcome::Ends, Outcome::PlaysOn},
    {"SIGRTMIN", SIGRTMIN, Outcome::Ends, Outcome::PlaysOn},
    // The signals of a program's own faults end it however it was started.
    {"SIGSEGV", SIGSEGV, Outcome::Ends, Outcome::Ends},
    {"SIGABRT", SIGABRT, Outcome::Ends, Outcome::Ends},
    {"SIGBUS", SIGBUS, Outcome::Ends, Outcome::Ends},
    {"SIGFPE", SIGFPE, Outcome::Ends, Outcome::Ends},
    {"SIGILL", SIGILL, Outcome::Ends, Outcome::Ends},
    // Ctrl+Z from the keyboard: an ignored one stays ignored.
    {"SIGTSTP", SIGTSTP, Outcome::Stops, Outcome::PlaysOn},
    // Nothing to end for.
    {"SIGPIPE", SIGPIPE, Outcome::PlaysOn, Outcome::PlaysOn},
    {"SIGWINCH", SIGWINCH, Outcome::PlaysOn, Outcome::PlaysOn},
    {"SIGCONT", SIGCONT, Outcome::PlaysOn, Outcome::PlaysOn},
    {"SIGCHLD", SIGCHLD, Outcome::PlaysOn, Outcome::PlaysOn},
    {"SIGURG", SIGURG, Outcome::PlaysOn, Outcome::PlaysOn},
};
// clang-format on

struct Case {
    Row row;
    bool ignoredAtStart;
    Outcome Expected() const { return ignoredAtStart ? row.startedIgnored : row.startedDefault; }
    std::string Name() const {
        return std::string(row.name) + (ignoredAtStart ? "_StartedIgnored" : "_StartedDefault");
    }
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.Name(); }
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Row& row : kRows) {
        cases.push_back(Case{row, false});
        cases.push_back(Case{row, true});
    }
    return cases;
}

// The terminal as the game found it: its settings, the normal screen, the
// cursor shown and the pen in the terminal's own colours.
::testing::AssertionResult GivenBack(Session& game) {
    if (!game.WaitUntil(
            [&] { return !game.AlternateScreen() && game.CursorVisible() && game.PenInDefaultColours(); }))
        return ::testing::AssertionFailure() << "the game's modes are still on\n" << game.Dump();
    return SettingsAsAtStart(game);
}

class SignalStartedAs : public ::testing::TestWithParam<Case> {};

TEST_P(SignalStartedAs, PlaysOnStopsOrEndsAsItsStartSays) {
    const Case& c = GetParam();
    auto options = GameOptions();
    if (c.ignoredAtStart) options.ignoredSignals = {c.row.signal};
    // Only a job in the foreground of a session really stops: a stop signal
    // that should be ignored is tried where it would stop the game.
    options.asJob = c.row.startedDefault == Outcome::Stops || c.row.startedIgnored == Outcome::Stops;
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));
    game->Signal(c.row.signal);
    switch (c.Expected()) {
        case Outcome::PlaysOn:
            // The street may show before the signal is seen, at the wait
            // that follows; the town after it comes from a game that has
            // seen the signal and played on.
            game->Send(text::kTownToStreet);
            ASSERT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
            game->Send(text::kStreetToTown);
            EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
            EXPECT_TRUE(ShowsRow(*game, 4, ""));
            EXPECT_TRUE(game->Running());
            EXPECT_TRUE(game->AlternateScreen());
            break;
        case Outcome::Stops:
            EXPECT_TRUE(game->WaitUntil([&] { return ProcessState(game->pid()) == 'T'; }))
                << "the game did not stop";
            EXPECT_TRUE(GivenBack(*game));
            break;
        case Outcome::Ends:
            ASSERT_TRUE(EndsWith(*game, 128 + c.row.signal));
            if (!options.asJob) {
                EXPECT_EQ(game->EndingSignal(), c.row.signal) << "a parent must see the end by the signal";
            }
            EXPECT_TRUE(GivenBack(*game));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalStartedAs, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace arenatown::pty
