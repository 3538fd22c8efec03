#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "console/screen.h"
#include "console/terminal.h"

namespace arenatown {

// Which row holds the game's status line and how that line starts. The
// console knows nothing of the game, so whoever sets up the terminal says.
struct StatusRowShape {
    int row = 0;        // 0: no status line
    std::string start;  // the text the status line begins with
};

// What the plain line mode writes each time the game waits, worked out from
// the screen alone, with no I/O: the rows whose text is new since the last
// wait, and the echo of a typed line. Only printable ASCII, newlines and, in
// the echo, backspaces come out.
class PlainTranscript {
public:
    explicit PlainTranscript(StatusRowShape status = {}) : status_(std::move(status)) {}

    // The bytes to write for the screen presented before `wait`. `lineEnded`:
    // Enter or Ctrl+C has reached the game since the previous call, so a line
    // being typed is over even if the next wait reads a number again.
    std::string Next(const Screen& screen, const Cursor& cursor, Wait wait, bool lineEnded);

private:
    // The typed line being echoed, with its prompt: written without a newline so far.
    struct OpenLine {
        int row = 1;          // where it starts
        int rows = 1;         // how many rows it has taken so far
        std::string written;  // what the echo has shown, on the output's current line
        std::string seen;     // the line as the screen last showed it
    };

    void FollowScrolls(const Screen& screen);
    std::string CloseLine();
    std::string Echo(const Screen& screen, const Cursor& cursor);
    std::string NewRows(const Screen& screen, int skipRow);
    std::string NewRow(const Screen& screen, int row);
    std::string Open(const Screen& screen, const Cursor& cursor);
    // The open line's text as `screen` shows it.
    std::string LineText(const Screen& screen, const Cursor& cursor) const;
    // The columns of `row` the reader already has from the cursor's last stop:
    // text the game went on writing from there is new, the rest is not.
    std::size_t KnownPrefix(const Screen& screen, int row) const;
    void Remember(const Screen& screen, const Cursor& cursor);

    StatusRowShape status_;
    // Every row as the last wait showed it, all 80 columns.
    std::array<std::string, kRows> known_;
    std::uint64_t scrolls_ = 0;
    Cursor lastCursor_;
    bool anyShown_ = false;
    std::string lastStatus_;
    std::optional<OpenLine> line_;
};

}  // namespace arenatown
