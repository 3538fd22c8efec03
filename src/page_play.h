#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/terminal.h"
#include "journal/journal.h"
#include "journal/journalled_play.h"

namespace arenatown {

// What the page's two programs share: the game, and the journal, as the page passes them.

// The value after `name`, if the page passed it.
std::optional<std::string_view> PageArgument(int argc, char** argv, const char* name);

// A journal to watch or make an asciicast of: the journal's own text, or a
// replay link's, whose keys, which hold no times, come a second apart at the
// pace. None for text that is neither.
std::optional<Journal> JournalToShow(std::string_view text);

// One game on `terminal`, as `journalled` plays it: a new one of `seed`, or
// the game of `journal`, replayed to be watched (at its pace for a positive
// `speed`) or, with the page's stored text in `resumed`, resumed to be
// played on. Whether a resumed game ended on the journal's own keys, which
// leaves nothing to play, goes in `nothingLeft`.
int PlayOnPage(JournalledPlay& journalled, Terminal& terminal, std::uint64_t seed, const Journal* journal,
               std::string_view resumed, double speed, bool& nothingLeft);

}  // namespace arenatown
