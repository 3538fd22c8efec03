#include "many_players.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "proc_stats.h"
#include "screen_timing.h"

namespace arenatown::bench {

namespace {

using Games = std::vector<std::unique_ptr<Session>>;

// Starts every game at once, then reads them all until each shows its first
// screen; returns the time from the first start to the last of those screens.
std::optional<double> StartAll(const Program& p, int count, Games& games, Clock::time_point deadline) {
    for (int i = 0; i < count; ++i) games.push_back(std::make_unique<Session>(OptionsFor(p)));
    std::vector<bool> shown(games.size(), false);
    size_t left = games.size();
    Clock::time_point last = games.front()->Started();
    while (left > 0) {
        if (Clock::now() >= deadline) return std::nullopt;
        bool progress = false;
        for (size_t i = 0; i < games.size(); ++i) {
            // Reading does not wait: the deadline is now. A screen is only
            // looked at again when new bytes came.
            if (shown[i] || games[i]->ReadUntil(Clock::now()) == 0) continue;
            progress = true;
            if (!p.firstScreen(*games[i])) continue;
            shown[i] = true;
            --left;
            last = std::max(last, games[i]->LastOutput());
        }
        if (!progress) std::this_thread::sleep_for(100us);
    }
    return Ms(last - games.front()->Started());
}

// The CPU all games use together while they wait, in % of one CPU.
double IdleCpu(Games& games, Clock::duration idle) {
    std::this_thread::sleep_for(50ms);  // let start-up work that is not waiting finish
    double before = 0, after = 0;
    for (auto& g : games) before += CpuNanoseconds(g->pid()).value_or(NAN);
    const auto start = Clock::now();
    std::this_thread::sleep_for(idle);
    for (auto& g : games) after += CpuNanoseconds(g->pid()).value_or(NAN);
    const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    for (auto& g : games) g->ReadUntil(Clock::now());
    return 100.0 * (after - before) / wallNs;
}

// Keys that draw a screen: a new one where the program has such keys, else
// its forced repaint, which draws the same screen again.
std::optional<std::vector<double>> KeyTimes(const Program& p, Session& s, int keys) {
    std::vector<double> ms;
    for (int i = 0; i < keys; ++i) {
        std::optional<KeyResult> r;
        if (p.newScreenKeys.empty()) {
            const auto before = Rows(s);
            r = MeasureAction(
                s, [&] { p.forceRepaint(s); }, p.forcedInput, [&] { return Rows(s) == before; });
        } else {
            const auto& entry = p.newScreenKeys[static_cast<size_t>(i) % p.newScreenKeys.size()];
            const auto& shown = entry.second;
            r = MeasureKey(s, entry.first, [&] { return shown(s); });
        }
        if (!r) return std::nullopt;
        ms.push_back(r->ms);
    }
    return ms;
}

}  // namespace

std::optional<ManyPlayers> MeasureManyPlayers(const Program& p, const ManyPlayersPlan& plan) {
    const auto deadline = Clock::now() + plan.limit;
    Games games;  // their destructors end each process by its pid
    games.reserve(static_cast<size_t>(plan.games));
    ManyPlayers result;
    std::optional<double> startAll;
    try {
        startAll = StartAll(p, plan.games, games, deadline);
    } catch (const std::exception& e) {  // out of terminals or descriptors
        std::fprintf(stderr, "%s: %s after %zu games\n", p.name.c_str(), e.what(), games.size());
    }
    if (!startAll) return std::nullopt;
    result.startAllMs = *startAll;
    for (auto& g : games) {
        if (Clock::now() >= deadline ||
            !WaitScreen(
                *g, [&] { return p.firstScreen(*g); }, 5s) ||
            !p.toPrompt(*g))
            return std::nullopt;
    }
    result.games = static_cast<int>(games.size());

    std::vector<double> privateKiB, proportionalKiB;
    for (auto& g : games)
        if (const auto memory = MemoryOf(g->pid())) {
            privateKiB.push_back(memory->privateKiB);
            proportionalKiB.push_back(memory->proportionalKiB);
        }
    result.privateKiB = Percentile(privateKiB, 50);
    result.proportionalKiB = Percentile(proportionalKiB, 50);

    result.idleCpuPercent = IdleCpu(games, plan.idle);

    std::vector<double> keyMs;
    const int keyed = std::min(plan.keyedGames, result.games);
    for (int i = 0; i < keyed && Clock::now() < deadline; ++i) {
        const auto ms = KeyTimes(
            p, *games[static_cast<size_t>(i) * games.size() / static_cast<size_t>(keyed)], plan.keysPerGame);
        if (!ms) return std::nullopt;
        keyMs.insert(keyMs.end(), ms->begin(), ms->end());
    }
    result.keyP50Ms = Percentile(keyMs, 50);
    result.keyP99Ms = Percentile(keyMs, 99);
    return result;
}

}  // namespace arenatown::bench
