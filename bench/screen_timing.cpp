#include "screen_timing.h"

#include <algorithm>
#include <cmath>

#include "proc_stats.h"

namespace arenatown::bench {

namespace {
constexpr auto kKeyLimit = 2s;
}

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
    // Where /proc lets us see it (not for a set-group-id peer).
    const std::optional<uint64_t> readBefore = s.ProgramReadBytes();
    const auto sent = Clock::now();
    act();
    const auto deadline = sent + kKeyLimit;
    std::optional<Clock::time_point> consumed;
    bool sawPending = false;
    while (Clock::now() < deadline) {
        if (!consumed) {
            bool read = false;
            if (readBefore) {
                read = s.ProgramReadBytes().value_or(0) >= *readBefore + input;
            } else {
                // The bytes reach the input queue a moment after the write: they
                // were read once seen there and gone again, or once output followed.
                const int pending = s.InputPending();
                sawPending = sawPending || pending > 0;
                read = pending == 0 && (sawPending || s.BytesRead() > bytesBefore);
            }
            if (read && Sleeping(s.pid())) consumed = Clock::now();
        }
        if (consumed && done()) break;
        s.ReadUntil(std::min(deadline, Clock::now() + 50us));
    }
    if (!consumed || !done()) return std::nullopt;
    for (;;) {
        const auto last = s.BytesRead() > bytesBefore ? std::max(s.LastOutput(), *consumed) : *consumed;
        if (Clock::now() >= last + kQuiet) break;
        s.ReadUntil(last + kQuiet);
    }
    const auto end = s.BytesRead() > bytesBefore ? s.LastOutput() : *consumed;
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
