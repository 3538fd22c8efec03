#include "terminals/shared/write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "terminals/shared/signals.h"

namespace arenatown {

namespace {

// Writes until all is written or a write fails; false on failure.
bool WriteEvery(std::string_view& bytes, bool givesWayToExit) {
    while (!bytes.empty()) {
        if (givesWayToExit && SignalHandlers::ExitSignal() != 0) return false;
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        return false;
    }
    return true;
}

}  // namespace

bool WriteAll(std::string_view bytes) {
    if (WriteEvery(bytes, true)) return true;
    return SignalHandlers::ExitSignal() != 0 && WriteWithoutWaiting(bytes);
}

bool WriteWithoutWaiting(std::string_view bytes) {
    if (bytes.empty()) return true;
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0) return false;
    // The descriptor's flags belong to whoever shares it (the shell): put back after.
    const bool changed = (flags & O_NONBLOCK) == 0 && fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) == 0;
    const bool all = WriteEvery(bytes, false);
    if (changed) fcntl(STDOUT_FILENO, F_SETFL, flags);
    return all;
}

}  // namespace arenatown
