#include "terminals/shared/key_decoding.h"

namespace arenatown {

namespace {

// Long enough for the bytes of one key written at once, which arrive in one
// piece on a local terminal; short enough that Escape acts at once.
constexpr int kLocalEscapeDelay = 4;

}  // namespace

std::optional<Key> KeyForByte(int byte) {
    if (byte == '\n' || byte == '\r') return Key::Char(code::Enter);
    if (byte == 127) return Key::Char(code::Backspace);
    // Ctrl+Space sends NUL: the PC key of that byte is Ctrl+2.
    if (byte == 0) return Key::Extended(scan::CtrlTwo);
    // Bytes above 127 are parts of characters, for the key decoder to read.
    if (byte < 0 || byte > 127) return std::nullopt;
    return Key::Char(static_cast<char>(byte));
}

std::optional<int> EscapeDelay(const char* userEscDelay, const char* sshConnection, const char* sshTty) {
    if (userEscDelay != nullptr && *userEscDelay != '\0') return std::nullopt;
    const bool remote =
        (sshConnection != nullptr && *sshConnection != '\0') || (sshTty != nullptr && *sshTty != '\0');
    return remote ? 100 : kLocalEscapeDelay;
}

int EscapeWait(const char* userEscDelay, const char* sshConnection, const char* sshTty) {
    if (const auto delay = EscapeDelay(userEscDelay, sshConnection, sshTty)) return *delay;
    // Whole milliseconds, as curses reads the variable; anything else is ignored.
    constexpr int kLongest = 60'000;
    int value = 0;
    for (const char* digit = userEscDelay; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return EscapeDelay(nullptr, sshConnection, sshTty).value();
        value = value * 10 + (*digit - '0');
        if (value > kLongest) value = kLongest;
    }
    return value;
}

}  // namespace arenatown
