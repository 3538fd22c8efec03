/*
 * Holds the journal as one growing text, the seed and then words parted by spaces, and hands it
 * whole to the page's JavaScript on construction and on each Append.
 */
#include "terminals/web/page_journal.h"

#include <emscripten.h>

#include "console/terminal.h"

EM_JS(void, arenatown_keep_journal, (const char* text, int length, int ended),
      { Module.page.keepJournal(UTF8ToString(text, length), ended != 0); });
EM_JS(void, arenatown_refuse_link, (), { Module.page.refuseLink(); });

namespace arenatown {

PageJournal::PageJournal(std::uint64_t seed) : text_(std::to_string(seed)) { Keep(false); }

PageJournal::PageJournal(std::string_view text) : text_(text) { Keep(false); }

void PageJournal::Append(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // Without a space, rfind gives npos, which plus 1 wraps to 0: the whole line is the word.
    const std::string_view word = line.substr(line.rfind(' ') + 1);
    if (line.starts_with("end ")) {
        // A sitting cut off, not the game: a resume plays on.
        const bool sittingOnly =
            word == EndReasonName(EndReason::Input) || word == EndReasonName(EndReason::Signal);
        // The reason itself stays out of text_, which a resume reads back.
        Keep(!sittingOnly);
        return;
    }
    text_ += ' ';
    text_ += word;
    Keep(false);
}

void PageJournal::Keep(bool ended) {
    arenatown_keep_journal(text_.data(), static_cast<int>(text_.size()), ended ? 1 : 0);
}

void RefuseReplayLink() { arenatown_refuse_link(); }

}  // namespace arenatown
