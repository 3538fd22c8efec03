#pragma once

#include <string_view>

namespace arenatown {

// Where a journal's lines go as the game takes its keys: a file, or the
// page's storage.
class JournalOutput {
public:
    virtual ~JournalOutput() = default;
    // Adds one whole line. Never throws: what cannot be kept is noted in the
    // journal as well as it can be, and the game goes on.
    virtual void Append(std::string_view line) = 0;
};

}  // namespace arenatown
