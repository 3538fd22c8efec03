#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace arenatown {

// Every key as a word of printable ASCII with no blank, and back: a printable
// character other than the blank is itself ("n", "1", "?"); the blank,
// Enter, Escape and the other keys with a name in the table are that name
// ("Space", "Enter", "Esc", "F1", "CtrlLeft", "AltQ"); any other character
// code is "Code" and its number ("Code130", the PC's é), and any other key
// without a character "Scan" and its scan code ("Scan84").
std::string KeyName(Key key);
// The key a word of KeyName names; none for a word it never gives.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace arenatown
