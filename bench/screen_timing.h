#pragma once

// Waiting for a program's screens in a pseudo-terminal, and timing keys.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pty_session.h"

namespace arenatown::bench {

using pty::Clock;
using pty::Session;
using namespace std::chrono_literals;

// The end of a screen: the expected content has appeared and no byte has
// followed for this long. Times are taken at the last byte, not at the end of the wait.
constexpr auto kQuiet = 3ms;

double Ms(Clock::duration d);

std::vector<std::string> Rows(Session& s);
bool ShowsAnywhere(Session& s, const std::string& text);

// Reads until `done` holds, then until the output has been quiet for kQuiet.
bool WaitScreen(Session& s, const std::function<bool()>& done, Clock::duration limit);

struct KeyResult {
    double ms = 0;
    double bytes = 0;
};

// From the key's write to the last byte of the screen it causes. A key whose
// screen needs no bytes at all ends when the program has read it and is
// asleep again, waiting for the next key.
std::optional<KeyResult> MeasureKey(Session& s, const std::string& key, const std::function<bool()>& done);
// The same for any stimulus (`act`) that gives the program `input` bytes to
// read (none for a signal: then the screen must bring bytes to count as done).
std::optional<KeyResult> MeasureAction(Session& s, const std::function<void()>& act, size_t input,
                                       const std::function<bool()>& done);

// Linear between the two nearest ranks; NaN for no values.
double Percentile(std::vector<double> values, double p);

}  // namespace arenatown::bench
