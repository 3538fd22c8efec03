#include "screen_timing.h"

#include <algorithm>
#include <cmath>

#include "proc_stats.h"

namespace arenatown::bench {

namespace {
constexpr auto kKeyLimit = 2s;
// How often a key's end is looked for while no output comes: a key that
// ends without output is timed to this, for every program alike.
constexpr auto kLook = 10us;
}  // namespace

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<std::string> Rows(Session& s) {
    std::vector<std::string> rows;
    for (int row = 1; row <= s.size().rows; ++row) rows.push_back(s.Row(row));
    return rows;
}

bool ShowsAnywhere(Session& s, const std::string& text) {
    for (int row = 1; row <= s.size().rows; ++row)
        if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
}

bool WaitScreen(Session& s, const std::function<bool()>& done, Clock::duration limit) {
    if (!s.WaitUntil(done, limit)) return false;
    for (;;) {
        const auto quietEnd = s.LastOutput() + kQuiet;
        if (Clock::now() >= quietEnd) return true;
        s.ReadUntil(quietEnd);
    }
}

std::optional<KeyResult> MeasureKey(Session& s, const std::string& key, const std::function<bool()>& done) {
    return MeasureAction(
        s, [&] { s.Send(key); }, key.size(), done);
}

std::optional<KeyResult> MeasureAction(Session& s, const std::function<void()>& act, size_t input,
                                       const std::function<bool()>& shown) {
    const uint64_t bytesBefore = s.BytesRead();
    const auto done = [&] { return shown() && (input > 0 || s.BytesRead() > bytesBefore); };
    const auto output = [&] { return s.BytesRead() > bytesBefore; };
    // One test for every program, at the same cost a turn: the bytes have
    // left the terminal's input queue and the program sleeps again. They
    // reach the queue a moment after the write, so they were read once seen
    // there and gone, or gone once output followed or the program has run
    // since (it may take them between two looks). A stimulus with no input
    // (a signal) ends with its output.
    const std::optional<uint64_t> ranBefore = TimesRun(s.pid());
    const auto sent = Clock::now();
    act();
    const auto deadline = sent + kKeyLimit;
    std::optional<Clock::time_point> consumed;
    bool sawPending = false;
    while (Clock::now() < deadline) {
        if (!consumed) {
            bool read = input == 0;
            if (!read) {
                const int pending = s.InputPending();
                sawPending = sawPending || pending > 0;
                read = pending == 0 &&
                       (sawPending || output() || (ranBefore && TimesRun(s.pid()).value_or(0) > *ranBefore));
            }
            if (read && Sleeping(s.pid())) consumed = Clock::now();
        }
        if (consumed && done()) break;
        s.ReadUntil(std::min(deadline, Clock::now() + kLook));
    }
    if (!consumed || !done()) return std::nullopt;
    for (;;) {
        const auto last = output() ? std::max(s.LastOutput(), *consumed) : *consumed;
        if (Clock::now() >= last + kQuiet) break;
        s.ReadUntil(last + kQuiet);
    }
    const auto end = output() ? s.LastOutput() : *consumed;
    return KeyResult{Ms(end - sent), static_cast<double>(s.BytesRead() - bytesBefore)};
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const double rank = p / 100.0 * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(rank));
    const size_t high = std::min(values.size() - 1, low + 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

}  // namespace arenatown::bench
