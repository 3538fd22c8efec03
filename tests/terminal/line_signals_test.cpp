// Every way out of the line modes, from a terminal and from pipes: each
// signal that ends the program, stop and continue, closed standard
// descriptors, and output that nobody reads.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "piped_game.h"
#include "real_game.h"

namespace arenatown::pty {
namespace {

// What to type, step by step, and the text each step waits for, to reach
// `phase` in either line mode (the texts stand in the plain lines and in the
// JSON frames alike).
struct Step {
    std::string keys;
    std::string shown;
};

std::vector<Step> StepsTo(Phase phase) {
    switch (phase) {
        case Phase::Scene:
            return {{text::kStartInMonochrome, "1) armory  2) north"}};
        case Phase::Pause:
            // The two-second pause after a donation.
            return {{text::kStartInMonochrome + text::kTownToStreet, "1) Arena  2) Hospital"},
                    {text::kStreetToBloodBank, "1) Donate Blood"},
                    {text::kBloodBankToDonation, "How much blood do you want to donate?"},
                    {"5\r", "You feel weak."}};
        case Phase::TypedNumber:
            return {{text::kStartInMonochrome + text::kTownToArmory, "Choose a number?"},
                    {"12", "Choose a number? 12"}};
    }
    return {};
}

// The line modes and where they are played.
struct Mode {
    const char* name;
    const char* option;
    bool fromTerminal;
};

const Mode kModes[] = {
    {"PlainFromATerminal", "--plain", true},
    {"JsonFromATerminal", "--json", true},
    {"PlainFromPipes", "--plain", false},
    {"JsonFromPipes", "--json", false},
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

::testing::AssertionResult Shows(Session& game, const char* text) {
    if (game.WaitUntil([&] { return game.Transcript().find(text) != std::string::npos; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never showed \"" << text << "\"\n" << game.Transcript();
}

::testing::AssertionResult Shows(PipedGame& game, const char* text) {
    if (game.WaitFor(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never showed \"" << text << "\"\n" << game.Output();
}

template <typename Game>
::testing::AssertionResult Reach(Game& game, Phase phase) {
    for (const Step& step : StepsTo(phase)) {
        game.Send(step.keys);
        if (auto shown = Shows(game, step.shown.c_str()); !shown) return shown;
    }
    return ::testing::AssertionSuccess();
}

Options LineOptions(const Mode& mode) {
    Options options = GameOptions();
    options.arguments = {mode.option};
    return options;
}

class LineModeSignal : public ::testing::TestWithParam<std::tuple<Mode, SignalCase, Phase>> {};

TEST_P(LineModeSignal, RestoresTheTerminalAndEndsByThatSignal) {
    const auto& [mode, c, phase] = GetParam();
    if (mode.fromTerminal) {
        auto game = StartGame(LineOptions(mode));
        ASSERT_TRUE(Reach(*game, phase));
        game->Signal(c.signal);
        ASSERT_TRUE(EndsWith(*game, 128 + c.signal));
        EXPECT_EQ(game->EndingSignal(), c.signal) << "a parent must see the death by the signal";
        EXPECT_TRUE(EverySettingAsAtStart(*game));
    } else {
        PipedGame game({mode.option});
        ASSERT_TRUE(Reach(game, phase));
        game.Signal(c.signal);
        const auto end = game.WaitExit();
        ASSERT_TRUE(end) << "the program did not end";
        EXPECT_EQ(end->signal, c.signal) << "ended with status " << end->status;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, LineModeSignal,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(EndingSignals()),
                                            ::testing::Values(Phase::Scene, Phase::Pause,
                                                              Phase::TypedNumber)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_" + PhaseName(std::get<2>(info.param));
                         });

// Under a shell's job control: stopped, by SIGTSTP or by the suspend key,
// the terminal is as the shell left it; continued, the keys are read raw
// again and nothing typed is lost.
class LineModeJobControl : public ::testing::TestWithParam<const char*> {};

TEST_P(LineModeJobControl, StopRestoresTheSettingsAndContinueReadsKeysRawAgain) {
    const bool byKey = GetParam() == std::string("CtrlZ");
    Options options = GameOptions();
    options.arguments = {"--plain"};
    options.asJob = true;
    auto game = StartGame(options);
    ASSERT_TRUE(Reach(*game, Phase::TypedNumber));
    const termios raw = game->Settings();

    if (byKey)
        game->Send("\x1a");
    else
        game->Signal(SIGTSTP);
    ASSERT_TRUE(game->WaitUntil([&] { return ProcessState(game->pid()) == 'T'; }))
        << "the program did not stop";
    EXPECT_TRUE(EverySettingAsAtStart(*game));

    game->Signal(SIGCONT);
    ASSERT_TRUE(game->WaitUntil([&] { return SettingsDifference(raw, game->Settings()).empty(); }))
        << SettingsDifference(raw, game->Settings());
    // Read without Enter and echoed by the game alone.
    game->Send("3");
    EXPECT_TRUE(Shows(*game, "Choose a number? 123"));
    EXPECT_EQ(game->Transcript().find("1233"), std::string::npos) << "echoed twice";
    EXPECT_TRUE(game->Running());
}

INSTANTIATE_TEST_SUITE_P(Stops, LineModeJobControl, ::testing::Values("Sigtstp", "CtrlZ"),
                         [](const auto& info) { return std::string(info.param); });

// Stopped from outside, where the game cannot act first, while someone sets
// the terminal back to cooked modes: continued, the keys are read raw again.
TEST(LineModeJobControl, AfterAStopFromOutsideTheKeysAreReadRawAgain) {
    for (const char* option : {"--plain", "--json"}) {
        SCOPED_TRACE(option);
        Options options = GameOptions();
        options.arguments = {option};
        options.asJob = true;
        auto game = StartGame(options);
        ASSERT_TRUE(Reach(*game, Phase::TypedNumber));
        const termios raw = game->Settings();

        EXPECT_TRUE(ModesComeBackAfterAStopFromOutside(*game, raw));
        game->Send("3");
        EXPECT_TRUE(Shows(*game, "Choose a number? 123"));
    }
}

// A closed standard descriptor is no file the game opens meanwhile: no input
// is the end of it, no output is output gone, no standard error changes nothing.
struct ClosedCase {
    const char* name;
    std::vector<std::string> arguments;  // none: the full-screen game
    int closed;
    int status;  // -1: plays on
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

const ClosedCase kClosed[] = {
    // Keys that do not come from a terminal: the full-screen game cannot start.
    {"FullScreenNoInput", {}, 0, 1},
    // Output that is not a terminal plays in plain lines, which have nowhere to go.
    {"FullScreenNoOutput", {}, 1, 128 + SIGPIPE},
    {"FullScreenNoErrors", {}, 2, -1},
    {"PlainNoInput", {"--plain"}, 0, 0},
    {"PlainNoOutput", {"--plain"}, 1, 128 + SIGPIPE},
    {"PlainNoErrors", {"--plain"}, 2, -1},
    {"JsonNoInput", {"--json"}, 0, 0},
    {"JsonNoOutput", {"--json"}, 1, 128 + SIGPIPE},
    {"JsonNoErrors", {"--json"}, 2, -1},
};

class ClosedDescriptor : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedDescriptor, AtATerminal) {
    const ClosedCase& c = GetParam();
    Options options = GameOptions();
    options.arguments = c.arguments;
    options.closedDescriptors = {c.closed};
    auto game = StartGame(options);
    if (c.status >= 0) {
        EXPECT_TRUE(EndsWith(*game, c.status));
        EXPECT_TRUE(EverySettingAsAtStart(*game));
        return;
    }
    EXPECT_TRUE(Shows(*game, "Do you want this game in color?"));
    game->Send(text::kStartInMonochrome + keys::kEscape);
    EXPECT_TRUE(EndsWith(*game, 0));
}

// From pipes only the line games apply: the full-screen game needs a terminal.
class ClosedLineDescriptor : public ClosedDescriptor {};

std::vector<ClosedCase> LineCases() {
    std::vector<ClosedCase> cases;
    for (const ClosedCase& c : kClosed)
        if (!c.arguments.empty()) cases.push_back(c);
    return cases;
}

TEST_P(ClosedLineDescriptor, FromPipes) {
    const ClosedCase& c = GetParam();
    PipedGame game(c.arguments, {c.closed});
    if (c.status < 0) {
        EXPECT_TRUE(Shows(game, "Do you want this game in color?"));
        // A byte 27 from a pipe is decided by what follows it: here the end.
        game.Send(text::kStartInMonochrome + keys::kEscape);
        game.CloseInput();
    }
    const auto end = game.WaitExit();
    ASSERT_TRUE(end) << "the program did not end";
    EXPECT_EQ(end->status, c.status < 0 ? 0 : c.status);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedDescriptor, ::testing::ValuesIn(kClosed),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedLineDescriptor, ::testing::ValuesIn(LineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys enough for a few megabytes of screens: the store front and back.
std::string AWalk() {
    std::string walk;
    while (walk.size() < 20'000) walk += text::kTownToStoreFront + text::kStoreFrontToTown;
    return walk;
}

// Output nobody reads holds the game in a write; a request to end still ends it.
TEST(BlockedOutput, SigtermEndsTheGameWithinASecondOnAPipeNobodyReads) {
    for (const char* option : {"--plain", "--json"}) {
        SCOPED_TRACE(option);
        PipedGame game({option});
        game.Send(text::kStartInMonochrome);
        game.Send(AWalk());
        ASSERT_TRUE(game.WaitUntilOutputFull());
        game.Signal(SIGTERM);
        const auto end = game.WaitExit(1s, false);
        ASSERT_TRUE(end) << "still running a second after SIGTERM";
        EXPECT_EQ(end->signal, SIGTERM);
    }
}

// What the game sleeps in: a write to its standard output, a wait for input
// (a key or the end of a pause), or neither (it runs, or is gone).
enum class Asleep { Writing, Waiting, No };
Asleep AsleepIn(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string descriptor;
    if (!(file >> number >> descriptor) || ProcessState(pid) != 'S') return Asleep::No;
    if (number == SYS_write && descriptor == "0x1") return Asleep::Writing;
    return number == SYS_poll || number == SYS_ppoll || number == SYS_read ? Asleep::Waiting : Asleep::No;
}

// Keys sent one at a time each bring a screen (keys typed ahead would bring
// none), until the terminal's buffer is full and the game sleeps in a write
// that waits for room, with the key sent last unread.
::testing::AssertionResult BlockOutput(Session& game) {
    if (auto shown = ShowsSomewhere(game, text::kColourQuestion); !shown) return shown;
    game.Send(text::kStartInMonochrome);
    for (int key = 0; key < 20'000; ++key) {
        game.Send(key % 2 == 0 ? text::kTownToStoreFront : text::kStoreFrontToTown);
        const auto until = Clock::now() + 2s;
        Asleep asleep = Asleep::No;
        // Until the key is read and answered, or the answer is held up.
        while (Clock::now() < until) {
            asleep = AsleepIn(game.pid());
            if (asleep == Asleep::Writing || (asleep == Asleep::Waiting && game.InputPending() == 0)) break;
            poll(nullptr, 0, 1);
        }
        if (asleep == Asleep::Writing) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the game never stopped writing";
}

// The same at a terminal that stopped reading, as over a frozen connection.
TEST(BlockedOutput, SigtermEndsTheGameWithinASecondAtATerminalNobodyReads) {
    for (const char* option : {"", "--plain"}) {
        SCOPED_TRACE(option);
        Options options = GameOptions();
        if (*option != '\0') options.arguments = {option};
        auto game = StartGame(options);
        ASSERT_TRUE(BlockOutput(*game));
        game->Signal(SIGTERM);
        const auto deadline = Clock::now() + 1s;
        while (ProcessState(game->pid()) != 'Z' && Clock::now() < deadline) poll(nullptr, 0, 5);
        EXPECT_EQ(ProcessState(game->pid()), 'Z') << "still running a second after SIGTERM";
    }
}

// A fatal signal while the full screen is held in a write: the restore waits
// for room, so the terminal that reads again gets its normal screen, its
// cursor and its keypad back (xterm's rmkx, ESC [ ? 1 l ESC >, the last mode
// the game leaves).
TEST(BlockedOutput, AFatalSignalRestoresATerminalThatReadsAgain) {
    auto game = StartGame();
    ASSERT_TRUE(BlockOutput(*game));
    game->Signal(SIGQUIT);
    ASSERT_TRUE(EndsWith(*game, 128 + SIGQUIT));
    EXPECT_FALSE(game->AlternateScreen());
    EXPECT_TRUE(game->CursorVisible());
    EXPECT_TRUE(SettingsAsAtStart(*game));
    const std::string& transcript = game->Transcript();
    EXPECT_NE(transcript.rfind("\x1b[?1l\x1b>"), std::string::npos);
    EXPECT_GT(transcript.rfind("\x1b[?1l\x1b>"), transcript.rfind("\x1b[?1h\x1b="));
}

}  // namespace
}  // namespace arenatown::pty
