#include "terminals/shared/write_all.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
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

long long MonotonicMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Writes what standard output takes without blocking, then waits for room
// until `deadline` (none: no wait at all).
bool WriteNonBlocking(std::string_view bytes, long long deadline) {
    for (;;) {
        if (WriteEvery(bytes, false)) return true;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const long long left = deadline - MonotonicMillis();
        if (left <= 0) return false;
        pollfd room{STDOUT_FILENO, POLLOUT, 0};
        if (poll(&room, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
        if ((room.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    }
}

// Writes `bytes` with standard output set non-blocking. The descriptor's
// flags belong to whoever shares it (the shell): put back after.
bool WithoutBlocking(std::string_view bytes, long long deadline) {
    if (bytes.empty()) return true;
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0) return false;
    const bool changed = (flags & O_NONBLOCK) == 0 && fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) == 0;
    const bool all = WriteNonBlocking(bytes, deadline);
    if (changed) fcntl(STDOUT_FILENO, F_SETFL, flags);
    return all;
}

}  // namespace

bool WriteAll(std::string_view bytes) {
    if (WriteEvery(bytes, true)) return true;
    return SignalHandlers::ExitSignal() != 0 && WriteWithoutWaiting(bytes);
}

bool WriteWithoutWaiting(std::string_view bytes) { return WithoutBlocking(bytes, 0); }

bool WriteWaitingAtMost(std::string_view bytes, int milliseconds) {
    return WithoutBlocking(bytes, MonotonicMillis() + milliseconds);
}

}  // namespace arenatown
