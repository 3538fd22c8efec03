#pragma once

#include <string>

#include "terminals/full_screen/capabilities.h"

namespace arenatown {

// The terminal database entry loaded for the terminal, as plain strings.

// The capabilities are found in the loaded entry itself, not with the
// library's lookups by name, whose first call builds a table of every
// capability name there is (8 KB of heap kept by every running game): a
// standard one at its place, an extended one by its name in the entry.
// capabilities.h declares every one the game asks for.

// The string capability, unexpanded, or empty if the terminal lacks it.
std::string Capability(StringCap capability);
// Whether the terminal has the boolean capability.
bool Flag(FlagCap capability);
// The numeric capability, or -1 if the terminal lacks it. The loaded entry
// keeps numbers as short integers: a larger one (a direct-colour terminal's
// 16777216 colours) reads as 32767.
int Number(NumberCap capability);
// The bytes that send `capability` (padding expanded), or empty for none.
std::string Expand(const char* capability);
// The bytes that move the cursor to 0-based `row`, `column`, or empty
// without cursor addressing.
std::string CursorAddress(int row, int column);

}  // namespace arenatown
