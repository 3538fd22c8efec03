#include <chrono>
#include <ctime>

#include "console/clock.h"

namespace arenatown {

Millis MonotonicNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Millis SystemClock::Now() { return MonotonicNow(); }

std::uint64_t SystemClock::TimeOfDayNanos() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
#ifdef __EMSCRIPTEN__
    // A browser's wall clock counts whole milliseconds, so seeds taken within
    // one would be the same; its monotonic clock counts finer and gives the
    // part below the millisecond.
    timespec fine{};
    clock_gettime(CLOCK_MONOTONIC, &fine);
    now.tv_nsec = now.tv_nsec / 1'000'000 * 1'000'000 + fine.tv_nsec % 1'000'000;
#endif
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const std::uint64_t seconds = static_cast<std::uint64_t>(local.tm_hour) * 3600 +
                                  static_cast<std::uint64_t>(local.tm_min) * 60 +
                                  static_cast<std::uint64_t>(local.tm_sec);
    return seconds * 1'000'000'000ULL + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace arenatown
