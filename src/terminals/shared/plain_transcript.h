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

// What the plain line mode writes, worked out from the screen alone, with no
// I/O: at each wait the rows whose text is new since they were last written
// and the echo of a typed line; and, when rows are about to go with no wait
// between (a clear, a scroll, keys typed ahead), what is new by then, so that
// every line that reached the screen is written once, in order. Only
// printable ASCII, newlines and, in the echo, backspaces come out, and the
// PC's upper half where it is asked for. One transcript follows one screen.
class PlainTranscript {
public:
    // What becomes of the PC's characters from code 128 up: "?" in plain
    // ASCII, or the codes themselves for a writer that shows them.
    enum class UpperHalf { AsQuestionMark, Kept };

    explicit PlainTranscript(StatusRowShape status = {}, UpperHalf upperHalf = UpperHalf::AsQuestionMark)
        : status_(std::move(status)), upperHalf_(upperHalf) {}

    // The bytes to write for the screen presented before `wait`.
    std::string Next(const Screen& screen, const Cursor& cursor, const Wait& wait);
    // The bytes to write when Terminal::Passing is called.
    std::string Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered);
    // The non-blank rows of `screen`, top to bottom, said again.
    std::string Review(const Screen& screen);
    // `lines` (each ending in a newline) written between what is new, with
    // a line being typed taken up again after them.
    std::string Aside(const std::string& lines);

private:
    // The typed line being echoed, with its prompt: written without a newline so far.
    struct OpenLine {
        std::uint64_t serial = 0;
        int row = 1;          // where its text starts
        std::string prompt;   // the prompt's part of that row
        std::string written;  // what the echo has shown, on the output's current line
        std::string seen;     // the prompt and the line as the editor last held it
    };

    void FollowScrolls(const Screen& screen);
    std::string CloseLine();
    std::string Echo(const TypedLine& typed);
    // Adds to `out` the new rows, except those from `skipFrom` to `skipTo`.
    void AddNewRows(std::string& out, const Screen& screen, int skipFrom = 0, int skipTo = -1);
    // Adds what is new in `row`, which is then known as it is now.
    void AddNewRow(std::string& out, const Screen& screen, int row);
    // Adds what is new in `row` if its printable text is `now`.
    void AddNewText(std::string& out, int row, const std::string& now);
    std::string Open(const Screen& screen, const TypedLine& typed);
    // The line as a prompt and its text: prompt from the screen, text from the editor.
    std::string LineText(const OpenLine& line, const TypedLine& typed) const;
    std::string Prompt(const Screen& screen, const TypedLine& typed) const;
    // The columns of `row` the reader already has from the cursor's last stop:
    // text the game went on writing from there is new, the rest is not.
    std::size_t KnownPrefix(const std::string& now, int row) const;
    bool Unchanged(const Screen& screen, int row) const;
    void Remember(const Screen& screen, const Cursor& cursor);

    StatusRowShape status_;
    UpperHalf upperHalf_;
    // Every row as it was last taken in, all 80 columns, and its version then.
    std::array<std::string, kRows> known_;
    std::array<std::uint64_t, kRows> knownVersions_{};
    std::uint64_t scrolls_ = 0;
    Cursor lastCursor_;
    bool anyShown_ = false;
    std::string lastStatus_;
    std::optional<OpenLine> line_;
    // Room for a row's text while it is compared with what was known.
    std::string scratch_;
};

}  // namespace arenatown
