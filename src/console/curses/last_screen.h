#pragma once

#include <string>

namespace arenatown {

// The bytes that leave the game's screen modes: colours and attributes off,
// cursor shown, keypad and alternate screen left, and, without an alternate
// screen, the cursor on the last of `lines` rows.
std::string CrashRestoreBytes(bool hasAlternateScreen, int lines);

}  // namespace arenatown
