/*
 * Turns signals into flags for the wait loop, and gives the terminal back on a crash. Install
 * opens a pipe and hooks the signals; OnSignal then records what came and writes a byte, so a loop
 * waiting on WakeFd wakes, drains the pipe and asks the Take functions what to do. The flags and
 * the pipe's write end are globals because a handler is given just the signal number, so only one
 * SignalHandlers can be installed at a time.
 */
#include "console/curses/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/curses/crash_restore.h"

namespace arenatown {

namespace {

volatile std::sig_atomic_t gExitSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gStopRequested = 0;
volatile std::sig_atomic_t gContinued = 0;
int gWakeWrite = -1;

constexpr int kExitSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGQUIT};

void OnSignal(int signal) {
    const int savedErrno = errno;
    switch (signal) {
        case SIGWINCH:
            gResized = 1;
            break;
        case SIGTSTP:
            gStopRequested = 1;
            break;
        case SIGCONT:
            gContinued = 1;
            break;
        default:
            gExitSignal = signal;
            break;
    }
    if (gWakeWrite >= 0) {
        const char byte = 0;
        // The pipe does not block: if it is full the byte is dropped, and those already waiting
        // wake the loop.
        const ssize_t ignored = write(gWakeWrite, &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

// The default action is already back on entry, so a second fault of the same kind during the
// restore ends the program instead of looping.
void OnFatalSignal(int signal) {
    RestoreAfterCrash();
    // SA_RESETHAND has put back the default action and SA_NODEFER lets it run now.
    raise(signal);
}

// Signals that pile up between calls count once: three SIGWINCH give one true, then false.
bool Take(volatile std::sig_atomic_t& flag) {
    if (!flag) return false;
    flag = 0;
    return true;
}

}  // namespace

bool SignalHandlers::Install() {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead_ = wake[0];
    gWakeWrite = wake[1];
    gExitSignal = 0;
    gResized = 0;
    gStopRequested = 0;
    gContinued = 0;

    auto install = [this](int signal, void (*handler)(int), int flags, bool keepIgnored) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // Signals ignored by whoever started us (nohup, a background job) stay ignored.
        if (keepIgnored && previous.sa_handler == SIG_IGN) return;
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &previous);
        previousActions_.emplace_back(signal, previous);
    };
    // Installed before curses starts, so that curses leaves these signals to us
    // instead of acting on them inside its own handlers.
    for (int signal : kExitSignals) install(signal, OnSignal, SA_RESTART, signal != SIGTERM);
    install(SIGWINCH, OnSignal, SA_RESTART, false);
    install(SIGTSTP, OnSignal, SA_RESTART, true);
    install(SIGCONT, OnSignal, SA_RESTART, false);
    for (int signal : kFatalSignals) install(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER, false);
    return true;
}

void SignalHandlers::Remove() {
    for (auto it = previousActions_.rbegin(); it != previousActions_.rend(); ++it)
        sigaction(it->first, &it->second, nullptr);
    previousActions_.clear();
    // Closed only after the old actions are back, so OnSignal cannot write to a closed descriptor.
    if (gWakeWrite >= 0) close(gWakeWrite);
    gWakeWrite = -1;
    if (wakeRead_ >= 0) close(wakeRead_);
    wakeRead_ = -1;
}

// Drain before taking the flags: a signal that comes in between then still leaves a byte to wake
// the next wait.
void SignalHandlers::DrainWake() {
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
}

int SignalHandlers::ExitSignal() { return gExitSignal; }
bool SignalHandlers::TakeStopRequest() { return Take(gStopRequested); }
bool SignalHandlers::TakeContinued() { return Take(gContinued); }
bool SignalHandlers::TakeResized() { return Take(gResized); }

void SignalHandlers::StopProcess() {
    struct sigaction ours {};
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);
    // Running again.
    sigaction(SIGTSTP, &ours, nullptr);
    // The SIGCONT that ended this stop set the flag too; clearing it keeps TakeContinued for stops
    // made elsewhere.
    gContinued = 0;
}

}  // namespace arenatown
