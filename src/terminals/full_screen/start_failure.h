#pragma once

#include <string>

namespace arenatown {

// The sentences for a terminal that cannot be started. Every value from the
// environment is quoted safely.

// The terminal database has no entry for the terminal `type`.
std::string UnknownTerminalType(const char* type);

// The terminal `type` is known but cannot place the cursor.
std::string NoCursorAddressing(const char* type);

}  // namespace arenatown
