#pragma once

#include <csignal>
#include <utility>
#include <vector>

namespace arenatown {

// The signal handlers a terminal puts in place, with what stood before each,
// so that leaving puts every one back in the reverse order.
class SignalActions {
public:
    // Installs `handler` for `signal` with `flags`. With `keepIgnored`, a
    // signal that whoever started us ignores (nohup, a background job) stays
    // ignored.
    void Install(int signal, void (*handler)(int), int flags, bool keepIgnored);
    // Puts back what stood before each Install, the last first.
    void RestoreAll();
    // The same, except that of the signals that had the default action
    // before, only those in `defaults` get it back.
    void RestoreAll(const sigset_t& defaults);

private:
    // Most signals had the default action before: only their numbers are
    // kept, in a set rather than a table of whole actions.
    sigset_t wereDefault_ = Empty();
    std::vector<std::pair<int, struct sigaction>> previous_;

    static sigset_t Empty();
};

}  // namespace arenatown
