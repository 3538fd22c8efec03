#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "journal/journal.h"
#include "journal/journal_output.h"

namespace arenatown {

// The journal the page passes: a journal's own text, as the command line
// writes it (a file the player opened, or the one the page keeps), or a
// replay link's short form (journal/journal_link.h). None for text that is neither.
std::optional<Journal> ParsePageJournal(std::string_view text);
// Whether `text` is a journal's own text rather than a link's.
bool IsJournalText(std::string_view text);

// The game's journal as the page keeps it, in the browser's storage: the
// journal's own text, which `arenatown --replay` and `--resume` take, and
// the short form of a replay link, the seed and the keys. Both go to the
// page (page/journal.js) each time a key is added, so that a reload at any
// moment finds every key taken so far.
class PageJournal : public JournalOutput {
public:
    // A new game's journal.
    explicit PageJournal(std::uint64_t seed);
    // A resumed game's journal: `journal`, as ParsePageJournal read it from `text`.
    PageJournal(std::string_view text, const Journal& journal);

    // Takes a journal line: a key, or where the sitting ended and why.
    void Append(std::string_view line) override;

private:
    void Keep(bool ended);
    // Adds a key to the link: its name and, in the link's unit, its time after the last.
    void AddToLink(Millis at, std::string_view name);

    std::string text_;
    std::string link_;
    Millis linkTime_ = 0;
};

// Tells the page that the replay link it passed holds no journal.
void RefuseReplayLink();

}  // namespace arenatown
