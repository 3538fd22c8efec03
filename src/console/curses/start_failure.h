#pragma once

#include <string>

namespace arenatown {

// The sentences for a terminal that cannot be started. Every value from the
// environment is quoted safely.

// Curses could not start on the terminal `type`: says why, looking the type up
// in the terminal database (which costs a load of it, only on this path).
std::string WhyTerminalDidNotStart(const char* type);

// The terminal `type` is known but cannot place the cursor.
std::string NoCursorAddressing(const char* type);

}  // namespace arenatown
