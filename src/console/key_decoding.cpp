/*
 * Turns raw input bytes into PC keys without keeping any state. A byte on its own maps directly,
 * an Escape is judged together with the input that follows it, and the environment values decide
 * how long to wait for that input.
 */
#include "console/key_decoding.h"

namespace arenatown {

std::optional<Key> KeyForByte(int byte) {
    if (byte == '\n' || byte == '\r') return Key::Char(code::Enter);
    if (byte == 127) return Key::Char(code::Backspace);
    // NUL would read as an extended key, and bytes above 127 are parts of
    // characters the console cannot hold.
    if (byte <= 0 || byte > 127) return std::nullopt;
    return Key::Char(static_cast<char>(byte));
}

EscapePair CombineEscape(int next) {
    EscapePair pair;
    if (next == code::Escape) {
        pair.key = Key::Char(code::Escape);
        pair.nextStandsAlone = true;
    } else if (next >= 0 && next <= 127) {
        // For 'x' the scan is 45, so the pair becomes Alt+X; a digit gives 0 and leaves the key
        // empty.
        const unsigned char scan = AltLetterScan(static_cast<char>(next));
        if (scan != 0) pair.key = Key::Extended(scan);
    }
    return pair;
}

std::optional<int> EscapeDelay(const char* userEscDelay, const char* sshConnection, const char* sshTty) {
    if (userEscDelay != nullptr && *userEscDelay != '\0') return std::nullopt;
    const bool remote =
        (sshConnection != nullptr && *sshConnection != '\0') || (sshTty != nullptr && *sshTty != '\0');
    return remote ? 100 : 25;
}

}  // namespace arenatown
