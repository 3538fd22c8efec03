#pragma once

// Many games side by side on one host, one process and one pseudo-terminal
// each, as a shared server runs them for players over SSH.

#include "bench_program.h"
#include "screen_timing.h"

namespace arenatown::bench {

struct ManyPlayers {
    int games = 0;          // how many reached their prompt
    double startAllMs = 0;  // from the first start to the last first screen
    double privateKiB = 0;  // median over the games
    double proportionalKiB = 0;
    double idleCpuPercent = 0;  // all games together, in % of one CPU
    double keyP50Ms = 0;
    double keyP99Ms = 0;
};

struct ManyPlayersPlan {
    int games = 200;
    int keyedGames = 10;  // the games the keys go to, while all are open
    int keysPerGame = 20;
    Clock::duration idle = 5s;
    Clock::duration limit = 120s;  // for the whole measure of one program
};

// Starts plan.games copies of the program, brings each to its prompt and
// measures them; every process is ended by its pid before this returns.
// Nothing when the games could not be started or brought to their prompt in time.
std::optional<ManyPlayers> MeasureManyPlayers(const Program& p, const ManyPlayersPlan& plan);

}  // namespace arenatown::bench
