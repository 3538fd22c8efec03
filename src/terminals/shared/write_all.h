#pragma once

#include <string_view>

namespace arenatown {

// Writes all of `bytes` to standard output; false once the output is gone
// (EIO, EPIPE) or will take no more. Once a request to end has come
// (SignalHandlers), which interrupts a write that waits for room, the rest
// goes as WriteWithoutWaiting sends it: output nobody reads cannot hold the
// ending up.
bool WriteAll(std::string_view bytes);

// As much of `bytes` as standard output takes without waiting; true if that
// was all of them. Async-signal-safe.
bool WriteWithoutWaiting(std::string_view bytes);

// All of `bytes`, waiting for room at most `milliseconds` in all, so that a
// terminal that reads again soon gets them and one that never does cannot
// hold the caller for long; true if all went. Async-signal-safe.
bool WriteWaitingAtMost(std::string_view bytes, int milliseconds);

}  // namespace arenatown
