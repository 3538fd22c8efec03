#pragma once

#include <csignal>
#include <utility>
#include <vector>

namespace arenatown {

// The signals the terminal handles while the game runs. The handlers only set
// flags and wake the wait loop through a pipe; the loop does the work. Crash
// signals restore the terminal on the spot and end the program by the signal.
class SignalHandlers {
public:
    // Opens the wake pipe and installs the handlers; false if the pipe cannot be made.
    bool Install();
    // Puts back what was installed before and closes the pipe.
    void Remove();

    // The end of the wake pipe to wait on, and emptying it once it woke.
    int WakeFd() const { return wakeRead_; }
    void DrainWake();

    // A signal that asks the program to end, or 0.
    static int ExitSignal();
    // Each true once per signal that arrived since the last call.
    static bool TakeStopRequest();
    static bool TakeContinued();
    static bool TakeResized();

    // Stops the process as the default action of SIGTSTP would, until SIGCONT.
    static void StopProcess();

private:
    int wakeRead_ = -1;
    std::vector<std::pair<int, struct sigaction>> previousActions_;
};

}  // namespace arenatown
