/*
 * Escapes text one byte at a time, so the bytes of a UTF-8 character pass through unchanged and
 * nothing checks that they are valid.
 */
#include "terminals/shared/json_string.h"

namespace arenatown {

void AppendJsonByte(std::string& out, unsigned char byte) {
    if (byte == '"' || byte == '\\') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte < 32 || byte == 127) {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    } else {
        out += static_cast<char>(byte);
    }
}

void AppendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    for (const char ch : bytes) AppendJsonByte(out, static_cast<unsigned char>(ch));
    out += '"';
}

}  // namespace arenatown
