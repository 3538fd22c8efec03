#pragma once

#include <string>

namespace arenatown {

// One entry of the key queue: a character code, or, for a key that produces
// no character, code 0 and the key's PC keyboard scan code.
struct Key {
    char code = 0;
    unsigned char scan = 0;

    static constexpr Key Char(char c) { return Key{c, 0}; }
    static constexpr Key Extended(unsigned char s) { return Key{0, s}; }
    constexpr bool IsExtended() const { return code == 0; }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

// The text PollKey returns for a key: one character, or "\0" and the scan code.
inline std::string KeyText(Key key) {
    if (!key.IsExtended()) return std::string(1, key.code);
    return std::string{'\0', static_cast<char>(key.scan)};
}

// Character codes the game and the line editor act on.
namespace code {
inline constexpr char CtrlC = 3;
inline constexpr char Backspace = 8;
inline constexpr char Tab = 9;
inline constexpr char Enter = 13;
inline constexpr char CtrlU = 21;
inline constexpr char Escape = 27;
}  // namespace code

// PC keyboard scan codes of the keys that produce no character.
namespace scan {
// Ctrl+2 (and Ctrl+Space, Ctrl+@ on a terminal): the PC gives it code 0.
inline constexpr unsigned char CtrlTwo = 3;
inline constexpr unsigned char F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char F10 = 68;
inline constexpr unsigned char Home = 71;
inline constexpr unsigned char Up = 72;
inline constexpr unsigned char PageUp = 73;
inline constexpr unsigned char Left = 75;
inline constexpr unsigned char Right = 77;
inline constexpr unsigned char End = 79;
inline constexpr unsigned char Down = 80;
inline constexpr unsigned char PageDown = 81;
inline constexpr unsigned char Insert = 82;
inline constexpr unsigned char Delete = 83;
inline constexpr unsigned char CtrlLeft = 115;
inline constexpr unsigned char CtrlRight = 116;
inline constexpr unsigned char CtrlEnd = 117;
inline constexpr unsigned char CtrlPageDown = 118;
inline constexpr unsigned char CtrlHome = 119;
inline constexpr unsigned char F11 = 133;
inline constexpr unsigned char F12 = 134;
}  // namespace scan

// The PC scan code of Alt with a letter ('a' to 'z', either case); 0 for any
// other character.
unsigned char AltLetterScan(char letter);

}  // namespace arenatown
