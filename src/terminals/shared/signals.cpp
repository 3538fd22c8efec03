#include "terminals/shared/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "terminals/shared/crash_restore.h"

namespace arenatown {

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

std::atomic<int> gExitSignal{0};
std::atomic<int> gResized{0};
std::atomic<int> gStopRequested{0};
std::atomic<int> gContinued{0};
std::atomic<int> gWakeWrite{-1};
std::atomic<bool> gAgainEnds{true};

// How the game meets a signal.
enum class Meeting {
    Request,   // asked to end: finished in the wait loop
    Fatal,     // restored in the handler, then the default action
    Fault,     // the same, raised by a fault of the program itself: handled even if ignored
    Stop,      // SIGTSTP: the wait loop leaves the game's modes and stops
    Continue,  // SIGCONT: the wait loop puts the game's modes back
    Resize,    // SIGWINCH
    Ignore,    // SIGPIPE
};

struct SignalEntry {
    int signal;
    Meeting meeting;
};

// Every signal whose default action ends or stops the process, and the
// window changes. The real-time signals, whose numbers the C library decides
// at run time, are met as Fatal too.
constexpr SignalEntry kSignals[] = {
    {SIGTERM, Meeting::Request},  {SIGHUP, Meeting::Request},  {SIGINT, Meeting::Request},
    {SIGQUIT, Meeting::Fatal},    {SIGUSR1, Meeting::Fatal},   {SIGUSR2, Meeting::Fatal},
    {SIGALRM, Meeting::Fatal},    {SIGXCPU, Meeting::Fatal},   {SIGXFSZ, Meeting::Fatal},
    {SIGVTALRM, Meeting::Fatal},  {SIGPROF, Meeting::Fatal},   {SIGSYS, Meeting::Fatal},
    {SIGTRAP, Meeting::Fatal},
#ifdef SIGSTKFLT
    {SIGSTKFLT, Meeting::Fatal},
#endif
#ifdef SIGPWR
    {SIGPWR, Meeting::Fatal},
#endif
#ifdef SIGIO
    {SIGIO, Meeting::Fatal},
#endif
    {SIGSEGV, Meeting::Fault},    {SIGABRT, Meeting::Fault},   {SIGFPE, Meeting::Fault},
    {SIGBUS, Meeting::Fault},     {SIGILL, Meeting::Fault},    {SIGTSTP, Meeting::Stop},
    {SIGCONT, Meeting::Continue}, {SIGWINCH, Meeting::Resize}, {SIGPIPE, Meeting::Ignore},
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

static void OnEndingSignal(int signal) {
    RestoreAfterCrash();
    // SA_RESETHAND has put back the default action and SA_NODEFER lets it run now.
    raise(signal);
}

static void OnRequest(int signal) {
    const int savedErrno = errno;
    int none = 0;
    if (!gExitSignal.compare_exchange_strong(none, signal) && gAgainEnds.load()) {
        // Asked again while the first request waits: the loop may be held up,
        // so this one ends the game here, once this handler returns.
        RestoreAfterCrash();
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(signal, &standard, nullptr);
        raise(signal);
    }
    Wake();
    errno = savedErrno;
}

static void OnFlagSignal(int signal) {
    const int savedErrno = errno;
    if (signal == SIGWINCH) gResized.store(1);
    if (signal == SIGTSTP) gStopRequested.store(1);
    if (signal == SIGCONT) gContinued.store(1);
    Wake();
    errno = savedErrno;
}

}  // extern "C"

namespace {

bool Take(std::atomic<int>& flag) { return flag.exchange(0) != 0; }

void InstallOne(SignalActions& actions, int signal, Meeting meeting) {
    switch (meeting) {
        case Meeting::Request:
            // No SA_RESTART: a write blocked on output nobody reads gives way.
            actions.Install(signal, OnRequest, 0, signal != SIGTERM);
            return;
        case Meeting::Fatal:
        case Meeting::Fault:
            actions.Install(signal, OnEndingSignal, SA_RESETHAND | SA_NODEFER, meeting == Meeting::Fatal);
            return;
        case Meeting::Stop:
            // No SA_RESTART: the suspend key empties the input, and a read
            // that polled it readable just before must give way, not wait
            // for the next key with the stop unmet.
            actions.Install(signal, OnFlagSignal, 0, true);
            return;
        case Meeting::Continue:
        case Meeting::Resize:
            actions.Install(signal, OnFlagSignal, SA_RESTART, false);
            return;
        case Meeting::Ignore:
            actions.Install(signal, SIG_IGN, 0, false);
            return;
    }
}

}  // namespace

bool SignalHandlers::Install(Reach reach, Again again) {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead_ = wake[0];
    gExitSignal.store(0);
    gResized.store(0);
    gStopRequested.store(0);
    gContinued.store(0);
    gAgainEnds.store(again == Again::EndsAtOnce);
    gWakeWrite.store(wake[1], std::memory_order_release);

    // Installed before the terminal's modes change, so that a signal at any
    // later moment finds its handler.
    const bool everything = reach == Reach::Everything;
    for (const SignalEntry& entry : kSignals)
        if (everything || entry.meeting == Meeting::Request || entry.meeting == Meeting::Ignore)
            InstallOne(actions_, entry.signal, entry.meeting);
    if (everything)
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
            InstallOne(actions_, signal, Meeting::Fatal);
    return true;
}

void SignalHandlers::Remove() {
    actions_.RestoreAll();
    ClosePipe();
}

void SignalHandlers::RemoveBeforeExit() {
    sigset_t stillActing;
    sigemptyset(&stillActing);
    for (const SignalEntry& entry : kSignals)
        if (entry.meeting == Meeting::Request || entry.meeting == Meeting::Stop ||
            entry.meeting == Meeting::Ignore)
            sigaddset(&stillActing, entry.signal);
    actions_.RestoreAll(stillActing);
    ClosePipe();
}

void SignalHandlers::ClosePipe() {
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
