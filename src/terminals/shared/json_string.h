#pragma once

#include <string>
#include <string_view>

namespace arenatown {

// One byte of text inside a JSON string: a quote or backslash escaped, a
// control character (and DEL) as \u00XX, anything else as it is.
void AppendJsonByte(std::string& out, unsigned char byte);

// Text that is UTF-8 already as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view bytes);

}  // namespace arenatown
