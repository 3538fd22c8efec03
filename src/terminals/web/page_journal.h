#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "journal/journal_output.h"

namespace arenatown {

// The game's journal as the page keeps it, in the browser's storage, in the
// short form of a replay link (journal/journal_link.h): the seed and the
// keys, which is all a resume after a reload needs. The whole text goes to
// the page (page/journal.js) each time a key is added, so that a reload at
// any moment finds every key taken so far.
class PageJournal : public JournalOutput {
public:
    // A new game's journal.
    explicit PageJournal(std::uint64_t seed);
    // A resumed game's journal, `text` so far.
    explicit PageJournal(std::string_view text);

    // Takes the last word of a journal line: a key's name, or why the game ended.
    void Append(std::string_view line) override;

private:
    void Keep(bool ended);

    std::string text_;
};

// Tells the page that the replay link it passed holds no journal.
void RefuseReplayLink();

}  // namespace arenatown
