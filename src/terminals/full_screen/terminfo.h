#pragma once

#include <string>

namespace arenatown {

// The terminal database entry loaded for the terminal, as plain strings.

// The capabilities are found in the loaded entry itself, not with the
// library's lookups by name, whose first call builds a table of every
// capability name there is (8 KB of heap kept by every running game): a
// standard one at its place (standard_capabilities.h lists those the game
// asks for), an extended one by its name in the entry. A standard name not
// listed there is looked for among the extended ones, and not found.

// The string capability `name`, unexpanded, or empty if the terminal lacks it.
std::string Capability(const char* name);
// Whether the terminal has the boolean capability `name`.
bool Flag(const char* name);
// The numeric capability `name`, or -1 if the terminal lacks it. The loaded
// entry keeps numbers as short integers: a larger one (a direct-colour
// terminal's 16777216 colours) reads as 32767.
int Number(const char* name);
// The bytes that send `capability` (padding expanded), or empty for none.
std::string Expand(const char* capability);
// The bytes that move the cursor to 0-based `row`, `column`, or empty
// without cursor addressing.
std::string CursorAddress(int row, int column);

}  // namespace arenatown
