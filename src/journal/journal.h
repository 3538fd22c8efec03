#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/key.h"
#include "console/terminal.h"

namespace arenatown {

// A game's journal: its seed, then each key the game took, with the
// milliseconds since the start, and where a sitting ended and why. The seed
// and the keys are all it takes to play the same game again.
struct JournalKey {
    Millis at = 0;
    Key key;
};

struct JournalEnd {
    Millis at = 0;
    EndReason reason = EndReason::Input;
    std::size_t keysBefore = 0;  // how many of the keys came before it
};

struct Journal {
    std::uint64_t seed = 0;
    // The disk filled while it was written: keys the game took later are missing.
    bool cutShort = false;
    std::vector<JournalKey> keys;
    std::vector<JournalEnd> ends;
    // Where the text of the "written" field starts, and where the last whole line ends.
    std::size_t writtenAt = 0;
    std::size_t wholeLength = 0;

    // The game ended as it does in a terminal (Escape, death, Ctrl+C), so
    // nothing can follow; a sitting cut off by a signal or the end of its
    // input can be played on.
    std::optional<EndReason> GameEnd() const;
    // The latest time the journal holds.
    Millis LastTime() const;
};

// The version this program writes, and the newest it reads.
inline constexpr int kJournalVersion = 1;
// Times beyond this (about 31 years) are not from a game.
inline constexpr Millis kLatestJournalTime = 1'000'000'000'000;

// Whether the game is over after a sitting ended for `reason`.
bool EndsTheGame(EndReason reason);

// The journal's first lines, for a game of `seed`.
std::string JournalStart(std::uint64_t seed);
// Where the text of the "written" field stands in JournalStart's text.
std::size_t WrittenFieldOffset();
// The field's text while every line reached the file, and once one did not.
inline constexpr std::string_view kWrittenWhole = "whole";
inline constexpr std::string_view kWrittenShort = "short";
// One line each, newline included.
std::string KeyLine(Millis at, Key key);
std::string EndLine(Millis at, EndReason reason);

// The most a journal may hold, and the longest line: far more than any game
// takes (a key is some 12 bytes), so that reading one is bounded in time and
// memory whatever the file is.
inline constexpr std::size_t kLargestJournal = 4u << 20;
inline constexpr std::size_t kLongestJournalLine = 1024;
struct JournalLimits {
    std::size_t bytes = kLargestJournal;
    std::size_t line = kLongestJournalLine;
};

// The journal that `text` holds, or why it is none: one sentence that names
// the line at fault, every byte of the journal in it quoted.
struct ParsedJournal {
    std::optional<Journal> journal;
    std::string error;
};

// Reads a journal as it comes, a line at a time, and stops at the first
// fault: it keeps no more than one line and the journal read so far, and
// takes no more than the limit of bytes and one more (which tells a journal
// that is too large).
class JournalReader {
public:
    explicit JournalReader(JournalLimits limits = {});
    ~JournalReader();
    JournalReader(const JournalReader&) = delete;
    JournalReader& operator=(const JournalReader&) = delete;

    // The next bytes; false once the journal is refused (Finish says why).
    bool Feed(std::string_view bytes);
    // How many more bytes Feed may be given: reading past them is no use.
    std::size_t Wanted() const;
    // At the end of the input: the journal, or why it is none.
    ParsedJournal Finish();

private:
    class Lines;
    std::unique_ptr<Lines> lines_;
};

ParsedJournal ParseJournal(std::string_view text, JournalLimits limits = {});

}  // namespace arenatown
