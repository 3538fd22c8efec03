#include "terminals/shared/signal_actions.h"

namespace arenatown {

void SignalActions::Install(int signal, void (*handler)(int), int flags, bool keepIgnored) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (keepIgnored && previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &previous);
    previous_.emplace_back(signal, previous);
}

void SignalActions::RestoreAll() {
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it)
        sigaction(it->first, &it->second, nullptr);
    previous_.clear();
}

}  // namespace arenatown
