#pragma once

#include <string>
#include <vector>

#include "pty_session.h"

namespace arenatown::pty {

// Every cell the terminal shows, row by row.
using Snapshot = std::vector<std::vector<Cell>>;

Snapshot Take(const Session& session);

// Empty when both show the same characters in the same colours and
// attributes; otherwise the first cell that differs, described.
std::string Difference(const Snapshot& before, const Snapshot& after);

}  // namespace arenatown::pty
