#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace arenatown::testing {

// A terminal type to load from the terminal database, optionally with one
// boolean capability taken away (an entry compiled for the test).
struct TerminalType {
    const char* name;
    const char* without = nullptr;  // e.g. "xenl"
};
std::string Describe(const TerminalType& type);
inline void PrintTo(const TerminalType& type, std::ostream* os) { *os << Describe(type); }

// Runs `check` in a child process that has loaded `type` as its one
// terminal; returns what `check` returned (empty when all is well), or how
// the child failed. The terminal strings the full-screen code keeps for the
// process's one terminal then belong to that child alone.
std::string InChildWithTerminal(const TerminalType& type, const std::function<std::string()>& check);

// Calls `write` with standard output sent to a file and returns what it wrote there.
std::string CapturedOutput(const std::function<void()>& write);

}  // namespace arenatown::testing
