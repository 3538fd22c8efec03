#include "terminals/web/page_journal.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>

#include "console/terminal.h"
#include "journal/journal_link.h"
#include "journal/key_names.h"

EM_JS(void, arenatown_keep_journal,
      (const char* text, int length, const char* link, int linkLength, int ended),
      { Module.page.keepJournal(UTF8ToString(text, length), UTF8ToString(link, linkLength), ended != 0); });
EM_JS(void, arenatown_refuse_link, (), { Module.page.refuseLink(); });

namespace arenatown {

bool IsJournalText(std::string_view text) {
    // A journal's first line names it and its version; a link starts with its seed.
    const std::string start = JournalStart(0);
    return text.starts_with(std::string_view(start).substr(0, start.find(' ', start.find(' ') + 1) + 1));
}

std::optional<Journal> ParsePageJournal(std::string_view text) {
    if (IsJournalText(text)) return ParseJournal(text).journal;
    return ParseLinkText(text);
}

PageJournal::PageJournal(std::uint64_t seed) : text_(JournalStart(seed)), link_(std::to_string(seed)) {
    Keep(false);
}

PageJournal::PageJournal(std::string_view text, const Journal& journal)
    : link_(std::to_string(journal.seed)) {
    for (const JournalKey& key : journal.keys) AddToLink(key.at, KeyName(key.key));
    if (IsJournalText(text)) {
        // Written on after its last whole line, as a journal file is.
        text_ = text.substr(0, journal.wholeLength);
    } else {
        text_ = JournalStart(journal.seed);
        for (const JournalKey& key : journal.keys) text_ += KeyLine(key.at, key.key);
    }
    Keep(false);
}

void PageJournal::Append(std::string_view line) {
    text_ += line;
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    const std::string_view word = line.substr(line.rfind(' ') + 1);
    if (line.starts_with("end ")) {
        // A sitting cut off, not the game: a resume plays on.
        const bool sittingOnly =
            word == EndReasonName(EndReason::Input) || word == EndReasonName(EndReason::Signal);
        Keep(!sittingOnly);
        return;
    }
    // A key's line: its time, then its name.
    Millis at = 0;
    std::from_chars(line.data(), line.data() + line.find(' '), at);
    AddToLink(at, word);
    Keep(false);
}

void PageJournal::AddToLink(Millis at, std::string_view name) {
    // Rounded to the link's unit, each time after the last one written, so
    // that the rounding does not add up.
    const Millis rounded = (at + kLinkTimeUnit / 2) / kLinkTimeUnit * kLinkTimeUnit;
    const Millis gap = std::max<Millis>(0, rounded - linkTime_);
    linkTime_ += gap;
    link_ += ' ';
    link_ += name;
    link_ += '~';
    link_ += std::to_string(gap / kLinkTimeUnit);
}

void PageJournal::Keep(bool ended) {
    arenatown_keep_journal(text_.data(), static_cast<int>(text_.size()), link_.data(),
                           static_cast<int>(link_.size()), ended ? 1 : 0);
}

void RefuseReplayLink() { arenatown_refuse_link(); }

}  // namespace arenatown
