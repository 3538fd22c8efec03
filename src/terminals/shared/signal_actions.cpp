#include "terminals/shared/signal_actions.h"

namespace arenatown {

namespace {

// Set by the C library on every action it installs on Linux, whatever the
// caller asks (the kernel's SA_RESTORER, which the C library's headers do
// not name); an action the kernel reset at exec has no flags at all.
#ifdef __linux__
constexpr int kLibraryFlags = 0x04000000;
#else
constexpr int kLibraryFlags = 0;
#endif

}  // namespace

void SignalActions::Install(int signal, void (*handler)(int), int flags, bool keepIgnored) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    // One call sets the handler and reads what stood before: a signal ignored
    // from the start is rare, and only then is the ignoring put back.
    struct sigaction previous {};
    if (sigaction(signal, &action, &previous) != 0) return;
    if (keepIgnored && previous.sa_handler == SIG_IGN) {
        sigaction(signal, &previous, nullptr);
        return;
    }
    if (previous.sa_handler == SIG_DFL && (previous.sa_flags & ~kLibraryFlags) == 0 &&
        sigisemptyset(&previous.sa_mask))
        sigaddset(&wereDefault_, signal);
    else
        previous_.emplace_back(signal, previous);
}

sigset_t SignalActions::Empty() {
    sigset_t none;
    sigemptyset(&none);
    return none;
}

void SignalActions::RestoreAll() { RestoreAll(wereDefault_); }

void SignalActions::RestoreAll(const sigset_t& defaults) {
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it)
        sigaction(it->first, &it->second, nullptr);
    previous_.clear();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&wereDefault_, signal) == 1 && sigismember(&defaults, signal) == 1)
            sigaction(signal, &standard, nullptr);
    sigemptyset(&wereDefault_);
}

}  // namespace arenatown
