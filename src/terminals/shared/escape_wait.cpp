#include "terminals/shared/escape_wait.h"

#include <optional>

namespace arenatown {

namespace {

// Long enough for the bytes of one key written at once, which arrive in one
// piece on a local terminal; short enough that Escape acts at once.
constexpr int kLocalEscapeWait = 4;

// The wait ESCDELAY does not set: none when it is set.
std::optional<int> SessionEscapeWait(const char* userEscDelay, const char* sshConnection,
                                     const char* sshTty) {
    if (userEscDelay != nullptr && *userEscDelay != '\0') return std::nullopt;
    const bool remote =
        (sshConnection != nullptr && *sshConnection != '\0') || (sshTty != nullptr && *sshTty != '\0');
    return remote ? 100 : kLocalEscapeWait;
}

}  // namespace

int EscapeWait(const char* userEscDelay, const char* sshConnection, const char* sshTty) {
    if (const auto delay = SessionEscapeWait(userEscDelay, sshConnection, sshTty)) return *delay;
    // Whole milliseconds; anything else is ignored.
    constexpr int kLongest = 60'000;
    int value = 0;
    for (const char* digit = userEscDelay; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return SessionEscapeWait(nullptr, sshConnection, sshTty).value();
        value = value * 10 + (*digit - '0');
        if (value > kLongest) value = kLongest;
    }
    return value;
}

}  // namespace arenatown
