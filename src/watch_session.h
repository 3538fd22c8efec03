#pragma once

#include "options.h"

namespace arenatown {

// Shows the game being recorded in the journal that `options.watch` names,
// on the terminal the options choose, until the game ends or the watcher
// presses Escape; returns the exit status. The journal is only read.
int WatchSession(const Options& options);

}  // namespace arenatown
