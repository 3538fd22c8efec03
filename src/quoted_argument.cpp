/*
 * Builds a printable form of a text, byte by byte, for use in error messages.
 */
#include "quoted_argument.h"

namespace arenatown {

std::string QuotedArgument(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '\'') {
            quoted += static_cast<char>(byte);
        } else {
            // The high four bits give the first digit and the low four the second: a tab, byte 9,
            // becomes \x09.
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        }
    }
    if (text.size() > limit) quoted += "...";
    quoted += '\'';
    return quoted;
}

}  // namespace arenatown
