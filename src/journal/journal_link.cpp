/*
 * Turns a link's text into a journal with a seed and keys but no ends, in one pass over its words.
 * The first word must be the seed, and each later one adds its gap to a running time that stamps
 * its key. One bad word refuses the whole text.
 */
#include "journal/journal_link.h"

#include <charconv>

#include "journal/key_names.h"

namespace arenatown {

std::optional<Journal> ParseLinkText(std::string_view text) {
    Journal journal;
    bool sawSeed = false;
    Millis at = 0;
    // Words split at single blanks: an empty one (two blanks, one at the end) is no key.
    for (bool more = !text.empty(); more;) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        more = blank != std::string_view::npos;
        text.remove_prefix(more ? blank + 1 : text.size());
        if (!sawSeed) {
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), journal.seed);
            if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
            sawSeed = true;
            continue;
        }
        // The time after the last "~", which a key named "~" comes before.
        std::string_view name = word;
        Millis gap = kLinkKeyGap;
        // In "~~5" the last tilde is at 1, so the key is "~" after 500 ms; a tilde at 0 is part of
        // the name.
        const std::size_t tilde = word.rfind('~');
        if (tilde != std::string_view::npos && tilde > 0) {
            const std::string_view tenths = word.substr(tilde + 1);
            Millis count = 0;
            const auto [end, error] = std::from_chars(tenths.data(), tenths.data() + tenths.size(), count);
            // The count is bounded before it is multiplied, so neither the product nor the sum
            // with the running time can overflow. A minus sign is refused because times must not
            // run backwards.
            if (tenths.empty() || tenths.front() == '-' || error != std::errc() ||
                end != tenths.data() + tenths.size() || count > kLatestJournalTime / kLinkTimeUnit)
                return std::nullopt;
            name = word.substr(0, tilde);
            gap = count * kLinkTimeUnit;
        }
        const std::optional<Key> key = KeyFromName(name);
        at += gap;
        if (!key || at > kLatestJournalTime) return std::nullopt;
        journal.keys.push_back({at, *key});
    }
    if (!sawSeed) return std::nullopt;
    return journal;
}

}  // namespace arenatown
