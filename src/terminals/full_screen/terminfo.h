#pragma once

#include <string>

namespace arenatown {

// The terminal database entry loaded for the terminal, as plain strings.

// The string capability `name`, unexpanded, or empty if the terminal lacks it.
std::string Capability(const char* name);
// The bytes that send `capability` (padding expanded), or empty for none.
std::string Expand(const char* capability);
// The bytes that move the cursor to 0-based `row`, `column`, or empty
// without cursor addressing.
std::string CursorAddress(int row, int column);

}  // namespace arenatown
