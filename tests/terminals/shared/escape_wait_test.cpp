/*
 * Checks the number of milliseconds EscapeWait picks from three environment values. They are
 * passed as arguments, null for an unset one, so the results don't depend on the environment the
 * tests run in. A usable ESCDELAY comes first; failing that, a non-empty SSH value gives 100, and
 * none gives 4.
 */
#include "terminals/shared/escape_wait.h"

#include <gtest/gtest.h>

namespace arenatown {
namespace {

TEST(EscapeWait, IsShortLocallyLongerRemotelyAndTheUsersChoiceWhenSet) {
    struct Case {
        const char* escDelay;
        const char* sshConnection;
        const char* sshTty;
        int expected;
    };
    // An empty value counts as unset, for the SSH variables too. In the last row 10 stands
    // although both SSH values are there.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 4},
        {"", nullptr, nullptr, 4},
        {nullptr, "10.0.0.1 5000 10.0.0.2 22", nullptr, 100},
        {nullptr, nullptr, "/dev/pts/3", 100},
        {nullptr, "", "", 4},
        {"300", nullptr, nullptr, 300},
        {"10", "10.0.0.1 5000 10.0.0.2 22", "/dev/pts/3", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeWait(c.escDelay, c.sshConnection, c.sshTty), c.expected)
            << "ESCDELAY=" << (c.escDelay ? c.escDelay : "(unset)")
            << " SSH_CONNECTION=" << (c.sshConnection ? c.sshConnection : "(unset)")
            << " SSH_TTY=" << (c.sshTty ? c.sshTty : "(unset)");
    }
}

TEST(EscapeWait, TakesEscdelayInWholeMillisecondsAndIgnoresAnythingElse) {
    constexpr const char* kSsh = "10.0.0.1 5000 10.0.0.2 22";
    struct Case {
        const char* escDelay;
        const char* sshConnection;
        int expected;
    };
    // A value that is not digits throughout is dropped whole: 25ms gives 4, not 25, and -5 over
    // SSH falls back to 100. Zero is a real choice, and a number too large ends at 60000.
    const Case cases[] = {
        {nullptr, nullptr, 4}, {"", nullptr, 4},
        {"300", nullptr, 300}, {"0", nullptr, 0},
        {"10", kSsh, 10},      {nullptr, kSsh, 100},
        {"25ms", nullptr, 4},  {"-5", kSsh, 100},
        {" 7", nullptr, 4},    {"99999999999", nullptr, 60'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeWait(c.escDelay, c.sshConnection, nullptr), c.expected)
            << "ESCDELAY=" << (c.escDelay ? c.escDelay : "(unset)") << (c.sshConnection ? " over SSH" : "");
}

}  // namespace
}  // namespace arenatown
