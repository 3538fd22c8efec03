// A request to end that comes again while the first is being met, as a
// sender that signals twice does: the line modes still end through their
// waiting loop, where the last line is written, and not from the handler.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "console/terminal.h"
#include "terminals/lines/line_input.h"

namespace arenatown {
namespace {

constexpr int kMetInTheLoop = 3;

// In a child of the test: the line input opened on a script, `signal` twice,
// and then the wait loop's look at the signals.
[[noreturn]] void SignalTwiceAndLook(int signal) {
    const int script = open("/dev/null", O_RDONLY);
    if (script < 0 || dup2(script, STDIN_FILENO) < 0) std::_Exit(1);
    std::string error;
    const auto input = LineInput::Open(error);
    if (!input) std::_Exit(1);
    raise(signal);
    raise(signal);
    try {
        input->HandleSignals();
    } catch (const ProgramExit& exit) {
        std::_Exit(exit.status == 128 + signal ? kMetInTheLoop : 1);
    }
    std::_Exit(1);
}

TEST(SecondRequest, EndsTheGameThroughTheWaitingLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EXIT(SignalTwiceAndLook(signal), ::testing::ExitedWithCode(kMetInTheLoop), "") << signal;
}

}  // namespace
}  // namespace arenatown
