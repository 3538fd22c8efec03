#pragma once

#include <optional>
#include <string_view>

#include "journal/journal.h"

namespace arenatown {

// A journal as short as a link can carry it: the seed, then the name of each
// key, separated by blanks, each with the tenths of a second since the key
// before after a "~", or without: "8128312 n~31 Space~9 1 Enter".
// A key without its time comes this long after the one before: after every
// pause between them has run out, as a player who waits them out sees the
// game. A key pressed during a pause ends it and waits for the next screen,
// so the game goes the same way either way, a time rounded to a tenth too.
inline constexpr Millis kLinkKeyGap = 600'000;
// The unit of a link's times.
inline constexpr Millis kLinkTimeUnit = 100;

// The journal that a link's text holds; none for text that is not one (no
// seed, a word that names no key or no time, more keys than the times can hold).
std::optional<Journal> ParseLinkText(std::string_view text);

}  // namespace arenatown
