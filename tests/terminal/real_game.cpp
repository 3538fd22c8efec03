/*
 * Drives the real game through a Session for the terminal tests. The helpers wait for expected
 * rows, an exit status or terminal settings, and return googletest assertion results whose
 * failures mostly carry the dumped screen. The navigation helpers build on each other: the town is
 * reached through the instructions, and the armory's list from the town. They share no state
 * beyond the Session passed in, so each one relies on the screen the previous step left.
 */
#include "real_game.h"

#include <signal.h>

#include <fstream>

namespace arenatown::pty {

Options GameOptions(Size size, std::string term) {
    Options options;
    options.program = ARENATOWN_BINARY;
    options.size = size;
    options.term = std::move(term);
    return options;
}

// Never returns null: a failed start leaves as the constructor's std::runtime_error.
std::unique_ptr<Session> StartGame(const Options& options) { return std::make_unique<Session>(options); }

::testing::AssertionResult ShowsRow(Session& session, int row, const std::string& expected,
                                    Clock::duration limit) {
    // The whole row must match once its trailing blanks are gone, so an `expected` ending in a
    // blank can never match, and "" matches an empty row.
    if (session.WaitUntil([&] { return session.Row(row) == expected; }, limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " never read \"" << expected << "\"\n"
                                         << session.Dump();
}

::testing::AssertionResult ShowsSomewhere(Session& session, const std::string& expected,
                                          Clock::duration limit) {
    auto found = [&] {
        for (int row = 1; row <= session.size().rows; ++row)
            if (session.Row(row) == expected) return true;
        return false;
    };
    if (session.WaitUntil(found, limit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no row ever read \"" << expected << "\"\n" << session.Dump();
}

::testing::AssertionResult EndsWith(Session& session, int status, Clock::duration limit) {
    // A program killed by SIGTERM (15) gives 143 here; no value means it was still running at the
    // limit.
    const std::optional<int> actual = session.WaitExit(limit);
    if (!actual) return ::testing::AssertionFailure() << "the program did not end\n" << session.Dump();
    if (*actual != status)
        return ::testing::AssertionFailure()
               << "the program ended with status " << *actual << ", not " << status << "\n"
               << session.Dump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SettingsAsAtStart(Session& session) {
    // Reads the settings once, without waiting, so the caller must first know that the game has
    // given the terminal back.
    const std::string difference = SettingsDifference(session.SettingsAtStart(), session.Settings());
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "terminal settings changed: " << difference;
}

::testing::AssertionResult ToInstructions(Session& session, const std::string& answer) {
    // Each key is sent only after the screen that takes it shows, and a missed screen returns its
    // own failure, so the message names the step that went wrong.
    if (auto shown = ShowsRow(session, 1, text::kColourQuestion); !shown) return shown;
    session.Send(answer);
    return ShowsRow(session, 4, text::kInstructionsLast);
}

::testing::AssertionResult ToTown(Session& session, const std::string& answer) {
    if (auto shown = ToInstructions(session, answer); !shown) return shown;
    session.Send(" ");
    return ShowsRow(session, 1, text::kTown);
}

::testing::AssertionResult TownToArmoryList(Session& session) {
    session.Send(text::kTownToStoreFront);
    if (auto shown = ShowsRow(session, 1, text::kStoreFront); !shown) return shown;
    session.Send(text::kStoreFrontToArmory);
    // Holds only while nothing is typed, since a digit after the prompt would change the row.
    if (auto shown = ShowsRow(session, text::kArmoryPromptRow, " Choose a number?"); !shown) return shown;
    return ::testing::AssertionSuccess();
}

// Uses RowText, blanks included, because Row would cut the final blank off a prompt that ends in
// one and the prefix would not match.
std::string TypedAfter(Session& session, int row, const std::string& prompt) {
    const std::string line = session.RowText(row);
    // Also catches a row shorter than the prompt, so the substr below cannot throw.
    if (line.compare(0, prompt.size(), prompt) != 0) return "<prompt missing: " + line + ">";
    std::string typed = line.substr(prompt.size());
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    return typed;
}

::testing::AssertionResult EverySettingAsAtStart(Session& session) {
    if (auto same = SettingsAsAtStart(session); !same) return same;
    // Field by field: a byte comparison would read the structure's padding,
    // which tcgetattr leaves as it finds it.
    const termios now = session.Settings();
    const termios& before = session.SettingsAtStart();
    if (now.c_line != before.c_line || cfgetispeed(&now) != cfgetispeed(&before) ||
        cfgetospeed(&now) != cfgetospeed(&before))
        return ::testing::AssertionFailure() << "the line discipline or the speeds changed";
    return ::testing::AssertionSuccess();
}

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Scene:
            return "InAScene";
        case Phase::Pause:
            return "InAPause";
        case Phase::TypedNumber:
            return "WhileTyping";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void PrintTo(Phase phase, std::ostream* os) { *os << PhaseName(phase); }

const std::vector<SignalCase>& EndingSignals() {
    // The names become parts of test names, such as SIGTERM_InAPause, so they must be unique and
    // hold only letters, digits and underscores.
    static const std::vector<SignalCase> signals = {
        {"SIGTERM", SIGTERM},
        {"SIGHUP", SIGHUP},
        {"SIGINT", SIGINT},
        {"SIGQUIT", SIGQUIT},
        {"SIGSEGV", SIGSEGV},
        {"SIGABRT", SIGABRT},
        {"SIGUSR1", SIGUSR1},
        {"SIGUSR2", SIGUSR2},
        {"SIGALRM", SIGALRM},
        {"SIGXCPU", SIGXCPU},
        {"SIGXFSZ", SIGXFSZ},
        {"SIGVTALRM", SIGVTALRM},
        {"SIGPROF", SIGPROF},
        {"SIGSYS", SIGSYS},
        {"SIGTRAP", SIGTRAP},
        {"SIGSTKFLT", SIGSTKFLT},
        {"SIGPWR", SIGPWR},
        {"SIGIO", SIGIO},
        // Real-time signals, whose numbers the C library sets at run time.
        {"SIGRTMIN", SIGRTMIN},
        {"SIGRTMAX", SIGRTMAX},
    };
    return signals;
}

char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself hold blanks or parentheses, so the
    // last ')' ends it: in "7 (a) b) S 1" the state is the S two places on. An unreadable file
    // leaves the line empty and gives '?'.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

::testing::AssertionResult ModesComeBackAfterAStopFromOutside(Session& session, const termios& modes) {
    session.Signal(SIGSTOP);
    if (!session.WaitUntil([&] { return ProcessState(session.pid()) == 'T'; }))
        return ::testing::AssertionFailure() << "the program did not stop";
    // Must follow the confirmed stop; a game still running could react before the settings change.
    session.ChangeSettings(session.SettingsAtStart());
    session.Signal(SIGCONT);
    // Polls, because the continued game restores its modes in its own time. `modes` must differ
    // from the settings at start, or this would hold at once and prove nothing.
    if (!session.WaitUntil([&] { return SettingsDifference(modes, session.Settings()).empty(); }))
        return ::testing::AssertionFailure() << SettingsDifference(modes, session.Settings());
    return ::testing::AssertionSuccess();
}

}  // namespace arenatown::pty
