#pragma once

#include <optional>

namespace arenatown {

// The PC's character set (code page 437) and Unicode. Codes 32 to 126 are
// ASCII; codes 128 to 255 are the accented letters, symbols and box pieces
// of the PC's upper half.

// The Unicode character a PC code 128 to 255 shows as; the code itself for
// 0 to 127.
char32_t UnicodeForPcCode(unsigned char code);

// The PC code 128 to 255 of a Unicode character at or above U+0080, or none
// when the PC has no such character (the euro sign, emoji, ...).
std::optional<unsigned char> PcCodeForUnicode(char32_t character);

}  // namespace arenatown
