#pragma once

#include <csignal>

namespace arenatown {

// The statuses a Unix terminal ends the game with when its input or output
// goes, as a shell reports a death by that signal.
inline constexpr int kInputGoneStatus = 128 + SIGHUP;
inline constexpr int kOutputGoneStatus = 128 + SIGPIPE;

}  // namespace arenatown
