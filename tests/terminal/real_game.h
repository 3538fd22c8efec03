#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "screens.h"

namespace arenatown::pty {

// Every wait in these tests ends when its condition holds, or at this limit.
// None sleeps to let the terminal settle; only the Escape-delay tests wait on
// purpose, for a lower bound.
constexpr auto kLimit = 5s;

namespace text = ::arenatown::screens;

// Key bytes as terminals send them.
namespace keys {
inline constexpr const char* kEscape = "\x1b";
}  // namespace keys

Options GameOptions(Size size = {}, std::string term = "xterm-256color");
std::unique_ptr<Session> StartGame(const Options& options = GameOptions());

// Waits until row `row` reads `expected` (trailing blanks ignored).
::testing::AssertionResult ShowsRow(Session& session, int row, const std::string& expected,
                                    Clock::duration limit = kLimit);
// Waits until some row reads `expected`.
::testing::AssertionResult ShowsSomewhere(Session& session, const std::string& expected,
                                          Clock::duration limit = kLimit);
::testing::AssertionResult EndsWith(Session& session, int status, Clock::duration limit = kLimit);
::testing::AssertionResult SettingsAsAtStart(Session& session);

// Answers the colour question and waits for the instructions.
::testing::AssertionResult ToInstructions(Session& session, const std::string& answer = "n");
// From start-up to the first town screen.
::testing::AssertionResult ToTown(Session& session, const std::string& answer = "n");
// From the town to the armory's price list, waiting at its prompt.
::testing::AssertionResult TownToArmoryList(Session& session);

// Every field of the settings as before the game, the line discipline and the speeds too.
::testing::AssertionResult EverySettingAsAtStart(Session& session);

// Where the game is when a signal comes: what it waits for differs (a key,
// the end of a pause, the rest of a typed line).
enum class Phase { Scene, Pause, TypedNumber };
const char* PhaseName(Phase phase);
void PrintTo(Phase phase, std::ostream* os);

struct SignalCase {
    const char* name;
    int signal;
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};
// Every signal whose default action ends the process, two real-time ones among them.
const std::vector<SignalCase>& EndingSignals();

// The state letter of a process in /proc (R, S, T for stopped, ...), '?' if unknown.
char ProcessState(pid_t pid);

// Stops the game from outside, where it cannot act first, sets the terminal
// back to its modes from before the game meanwhile, as a shell does, and
// continues it: whether the game's own `modes` come back.
::testing::AssertionResult ModesComeBackAfterAStopFromOutside(Session& session, const termios& modes);

// The typed line of a ReadNumber prompt on `row`, whose prompt is `prompt`.
std::string TypedAfter(Session& session, int row, const std::string& prompt);

}  // namespace arenatown::pty
