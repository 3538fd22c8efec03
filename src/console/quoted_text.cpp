/*
 * Escapes the kept bytes one at a time, so the limit counts bytes of input, not the up to four
 * characters each may become.
 */
#include "console/quoted_text.h"

namespace arenatown {

std::string QuotedText(std::string_view text, std::size_t maxBytes, char quote) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = text.substr(0, maxBytes);
    std::string quoted(1, quote);
    for (const char ch : shown) {
        // A plain char may be negative, and its shift would index before kHex; unsigned, 0xe9
        // gives \xe9.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == quote) {
            quoted += '\\';
            quoted += ch;
        } else if (byte >= 0x20 && byte < 0x7f) {
            quoted += ch;
        } else {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0x0f];
        }
    }
    quoted += quote;
    if (shown.size() < text.size()) quoted += "...";
    return quoted;
}

}  // namespace arenatown
