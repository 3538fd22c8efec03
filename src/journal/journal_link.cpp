#include "journal/journal_link.h"

#include <charconv>

#include "journal/key_names.h"

namespace arenatown {

std::optional<Journal> ParseLinkText(std::string_view text) {
    Journal journal;
    bool sawSeed = false;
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
        const std::optional<Key> key = KeyFromName(word);
        const Millis at = static_cast<Millis>(journal.keys.size() + 1) * kLinkKeyGap;
        if (!key || at > kLatestJournalTime) return std::nullopt;
        journal.keys.push_back({at, *key});
    }
    if (!sawSeed) return std::nullopt;
    return journal;
}

}  // namespace arenatown
