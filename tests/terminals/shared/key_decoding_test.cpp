/*
 * Checks the pieces of key decoding that need no earlier input: one byte to a key, one letter to
 * its Alt scan code, and environment values to a wait in milliseconds. Each test runs a table of
 * cases through a single function. Where there is no answer the functions differ: KeyForByte and
 * EscapeDelay give an empty optional, AltLetterScan gives 0, and EscapeWait still gives a number.
 */
#include "terminals/shared/key_decoding.h"

#include <gtest/gtest.h>

#include <optional>

#include "describe_key.h"

namespace arenatown {
namespace {

struct ByteCase {
    // An int, so that 128 to 255 stay positive; 0xC3 in a signed char would be -61.
    int byte;
    std::optional<Key> expected;
};

TEST(KeyForByte, GivesThePcCodeOrDropsTheByte) {
    // Carriage return and line feed both become Enter, and 8 and 127 both become Backspace. From
    // 128 up a byte gives no key by itself.
    const ByteCase cases[] = {
        {'\r', Key::Char(code::Enter)},
        {'\n', Key::Char(code::Enter)},
        {8, Key::Char(code::Backspace)},
        {127, Key::Char(code::Backspace)},
        {'\t', Key::Char(code::Tab)},
        {27, Key::Char(code::Escape)},
        {3, Key::Char(code::CtrlC)},
        {21, Key::Char(code::CtrlU)},
        {26, Key::Char(26)},
        {1, Key::Char(1)},
        {' ', Key::Char(' ')},
        {'a', Key::Char('a')},
        {'Z', Key::Char('Z')},
        {'~', Key::Char('~')},
        // Ctrl+Space: the PC's Ctrl+2, code 0 and scan code 3.
        {0, Key::Extended(3)},
        // Parts of characters, which need the bytes around them.
        {0xC3, std::nullopt},
        {0xA9, std::nullopt},
        {128, std::nullopt},
        {255, std::nullopt},
    };
    for (const ByteCase& c : cases)
        EXPECT_EQ(Describe(KeyForByte(c.byte)), Describe(c.expected)) << "byte " << c.byte;
}

TEST(AltLetterScan, FollowsTheKeyboardRowsAndHasNoneForOtherBytes) {
    struct Case {
        char letter;
        unsigned char scan;
    };
    // Case makes no difference: a and A both give 30. Scan codes run along a keyboard row, so x is
    // 45, one after z. A byte that is no letter gives 0.
    const Case cases[] = {
        {'a', 30}, {'A', 30}, {'q', 16}, {'x', 45}, {'z', 44},
        {'O', 24}, {'1', 0},  {'[', 0},  {'\r', 0}, {'\x1b', 0},
    };
    // Both sides are widened to int so that a failure prints numbers rather than characters.
    for (const Case& c : cases)
        EXPECT_EQ(int{AltLetterScan(c.letter)}, int{c.scan}) << "byte " << int{c.letter};
}

TEST(EscapeDelay, IsShortLocallyLongerRemotelyAndTheUsersChoiceWhenSet) {
    struct Case {
        const char* escDelay;
        const char* sshConnection;
        const char* sshTty;
        std::optional<int> expected;
    };
    // With ESCDELAY set to a number the result is empty, over SSH too; an empty string still
    // counts as unset and gives 4.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 4},
        {"", nullptr, nullptr, 4},
        {nullptr, "10.0.0.1 5000 10.0.0.2 22", nullptr, 100},
        {nullptr, nullptr, "/dev/pts/3", 100},
        {nullptr, "", "", 4},
        {"300", nullptr, nullptr, std::nullopt},
        {"10", "10.0.0.1 5000 10.0.0.2 22", "/dev/pts/3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeDelay(c.escDelay, c.sshConnection, c.sshTty), c.expected)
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
    // Unlike EscapeDelay, this one returns the number itself: 300 gives 300. Text it can't take
    // whole, such as a leading space, falls back to 4, or to 100 over SSH.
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
