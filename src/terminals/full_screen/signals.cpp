#include "terminals/full_screen/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "terminals/full_screen/crash_restore.h"

namespace arenatown {

namespace {

static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<int> gExitSignal{0};
std::atomic<int> gResized{0};
std::atomic<int> gStopRequested{0};
std::atomic<int> gContinued{0};
std::atomic<int> gWakeWrite{-1};

// Asked to end: finished in the main loop.
constexpr int kExitSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Raised by a fault of the program itself: always handled.
constexpr int kFaultSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// Every other signal whose default action ends the process.
constexpr int kEndingSignals[] = {
    SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGIO
    SIGIO,
#endif
};

void Wake() {
    const int fd = gWakeWrite.load(std::memory_order_acquire);
    if (fd < 0) return;
    const char byte = 0;
    const ssize_t ignored = write(fd, &byte, 1);
    (void)ignored;
}

}  // namespace

// The handlers are called by the C library: C linkage, and only
// async-signal-safe calls inside.
extern "C" {

static void OnSignal(int signal) {
    const int savedErrno = errno;
    switch (signal) {
        case SIGWINCH:
            gResized.store(1);
            break;
        case SIGTSTP:
            gStopRequested.store(1);
            break;
        case SIGCONT:
            gContinued.store(1);
            break;
        default:
            gExitSignal.store(signal);
            break;
    }
    Wake();
    errno = savedErrno;
}

static void OnEndingSignal(int signal) {
    RestoreAfterCrash();
    // SA_RESETHAND has put back the default action and SA_NODEFER lets it run now.
    raise(signal);
}

}  // extern "C"

namespace {

bool Take(std::atomic<int>& flag) { return flag.exchange(0) != 0; }

}  // namespace

bool SignalHandlers::Install() {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead_ = wake[0];
    gExitSignal.store(0);
    gResized.store(0);
    gStopRequested.store(0);
    gContinued.store(0);
    gWakeWrite.store(wake[1], std::memory_order_release);

    // Installed before the terminal's modes change, so that a signal at any
    // later moment finds its handler.
    for (int signal : kExitSignals) actions_.Install(signal, OnSignal, SA_RESTART, signal != SIGTERM);
    actions_.Install(SIGWINCH, OnSignal, SA_RESTART, false);
    actions_.Install(SIGTSTP, OnSignal, SA_RESTART, true);
    actions_.Install(SIGCONT, OnSignal, SA_RESTART, false);
    for (int signal : kFaultSignals)
        actions_.Install(signal, OnEndingSignal, SA_RESETHAND | SA_NODEFER, false);
    for (int signal : kEndingSignals)
        actions_.Install(signal, OnEndingSignal, SA_RESETHAND | SA_NODEFER, true);
    actions_.Install(SIGPIPE, SIG_IGN, 0, false);
    return true;
}

void SignalHandlers::Remove() {
    actions_.RestoreAll();
    const int wakeWrite = gWakeWrite.exchange(-1);
    if (wakeWrite >= 0) close(wakeWrite);
    if (wakeRead_ >= 0) close(wakeRead_);
    wakeRead_ = -1;
}

void SignalHandlers::DrainWake() {
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
}

int SignalHandlers::ExitSignal() { return gExitSignal.load(); }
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
    gContinued.store(0);
}

void SignalHandlers::EndBySignal(int signal) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

}  // namespace arenatown
