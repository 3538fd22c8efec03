// `make bench`'s many players through a real sshd on loopback: the server
// recipe's own login program and sshd lines (see tests/server), N players at
// once, each a real ssh client in a pseudo-terminal of its own.
//
// Usage: arenatown_ssh_bench GAME [--players N,N...] [--keys N]
// Prints, for each N: memory per player (the game, sshd's processes for the
// connection, both), the time from a key to its screen through ssh against
// the same key in a local pseudo-terminal, and CPU at idle.

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loopback_sshd.h"
#include "our_program.h"
#include "proc_stats.h"
#include "screen_timing.h"

using namespace arenatown::bench;
using arenatown::server::LoopbackSshd;

namespace {

using Sessions = std::vector<std::unique_ptr<Session>>;

// sshd takes this many logins that have not yet authenticated at once.
constexpr int kStartBatch = 40;
constexpr auto kIdle = 5s;

struct Arguments {
    std::vector<int> players{100, 500};
    int keys = 200;
};

// Options come in pairs after the game's path, so the loop starts at 2 and steps by two. A last
// name without a value is left out, and an unknown name is passed over with its value.
Arguments Parse(int argc, char* argv[]) {
    Arguments a;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--keys") a.keys = std::stoi(value);
        if (name == "--players") {
            // A given list replaces the default counts and is not added to them: "50,200" gives
            // two rounds, of 50 and then 200 players.
            a.players.clear();
            std::istringstream list(value);
            for (std::string n; std::getline(list, n, ',');) a.players.push_back(std::stoi(n));
        }
    }
    return a;
}

// Every process below `root`: sshd's for each connection and the games.
std::vector<pid_t> Descendants(pid_t root) {
    // The parent of each process is noted first, in one pass over /proc, and the tree is walked
    // afterwards on that map alone.
    std::map<pid_t, pid_t> parents;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            const pid_t pid = std::atoi(entry->d_name);
            // atoi gives 0 for entries that are not processes, such as "self" or "meminfo".
            if (pid <= 0) continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const std::size_t close = line.rfind(')');
            // A process that ended after readdir listed it leaves an empty line here, so it is
            // skipped.
            if (close == std::string::npos) continue;
            std::istringstream rest(line.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            parents[pid] = parent;
        }
        closedir(proc);
    }
    // The list is both the result and the queue of the walk: children are added at its end and
    // reached later by the same loop. With 20 below 10 and 30 below 20, root 10 gives 10, 20, 30.
    // The loop goes by index because push_back may move the elements. The root itself is taken out
    // at the end.
    std::vector<pid_t> found{root};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == found[i]) found.push_back(pid);
    found.erase(found.begin());
    return found;
}

// Goes by the name the kernel keeps for the process, so the game's executable must be called
// arenatown. Under another name its memory would be added to sshd's share.
bool IsGame(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name == "arenatown";
}

struct Share {
    double gameKiB = 0, sshdKiB = 0, gamePrivateKiB = 0, sshdPrivateKiB = 0;
    int games = 0, sshds = 0;
};

// Whatever is below root and is not the game counts as sshd's. A process whose memory cannot be
// read is left out of both the sums and the counts.
Share MemoryBelow(pid_t root) {
    Share share;
    for (const pid_t pid : Descendants(root)) {
        const auto memory = MemoryOf(pid);
        if (!memory) continue;
        if (IsGame(pid)) {
            share.gameKiB += memory->proportionalKiB;
            share.gamePrivateKiB += memory->privateKiB;
            ++share.games;
        } else {
            share.sshdKiB += memory->proportionalKiB;
            share.sshdPrivateKiB += memory->privateKiB;
            ++share.sshds;
        }
    }
    return share;
}

// A process that has gone adds 0, so the difference of two calls means something only while the
// same processes stay alive between them.
double CpuBelow(pid_t root) {
    double nanoseconds = 0;
    for (const pid_t pid : Descendants(root)) nanoseconds += CpuNanoseconds(pid).value_or(0);
    return nanoseconds;
}

// Brings every session to the town, `kStartBatch` logins at a time.
bool StartPlayers(const Program& game, LoopbackSshd& sshd, const std::vector<std::string>& keys, int count,
                  Sessions& sessions) {
    // The next batch starts only when every player of this one is at the prompt, which keeps the
    // logins in progress at 40 or fewer, below the 100 at which the MaxStartups line given in main
    // lets sshd begin to refuse. For 100 players the batches are 0-39, 40-79 and 80-99. `keys`
    // must hold at least `count` entries.
    for (int first = 0; first < count; first += kStartBatch) {
        const int end = std::min(count, first + kStartBatch);
        for (int i = first; i < end; ++i) {
            arenatown::pty::Options options = sshd.Ssh(true, keys[static_cast<std::size_t>(i)], {"-t"});
            options.size = kSize;
            sessions.push_back(std::make_unique<Session>(options));
        }
        for (int i = first; i < end; ++i) {
            Session& s = *sessions[static_cast<std::size_t>(i)];
            if (!WaitScreen(
                    s, [&] { return game.firstScreen(s); }, 30s) ||
                !game.toPrompt(s)) {
                std::fprintf(stderr, "player %d did not reach the town:\n%s\n", i, s.Dump().c_str());
                return false;
            }
        }
    }
    return true;
}

// Key to screen, in turn over `sessions`, each key drawing a new screen.
std::vector<double> KeyTimes(const Program& game, Sessions& sessions, int keys) {
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        // Two keys in a row go to the same session, because the game's two keys are a pair: "2"
        // leaves the town and "4" comes back, and each screen is only right from the other's
        // place. Keys 0 and 1 go to session 0, keys 2 and 3 to session 1. With 200 keys and 500
        // sessions, the first 100 sessions get one pair each.
        Session& s = *sessions[static_cast<std::size_t>(i / 2) % sessions.size()];
        const auto& entry = game.newScreenKeys[static_cast<std::size_t>(i) % game.newScreenKeys.size()];
        if (const auto result = MeasureKey(s, entry.first, [&] { return entry.second(s); }))
            times.push_back(result->ms);
    }
    // A key whose screen did not come in time adds no value, so the list can be shorter than
    // `keys`; Report prints how many there are.
    return times;
}

void Report(const char* what, const std::vector<double>& times) {
    std::printf("  %-34s p50 %6.2f ms  p99 %6.2f ms  (%zu keys)\n", what, Percentile(times, 50),
                Percentile(times, 99), times.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME [--players N,N...] [--keys N]\n", argv[0]);
        return 2;
    }
    const Arguments a = Parse(argc, argv);
    if (const std::string reason = LoopbackSshd::Unusable(); !reason.empty()) {
        std::printf("many players over ssh: skipped: %s\n", reason.c_str());
        // A machine where sshd cannot be used counts as skipped, not failed, hence the exit status
        // 0.
        return 0;
    }
    // Two pseudo-terminal descriptors and a process handle a player.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // A process may raise its soft limit up to the hard one without special rights.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const Program game = Ours("arenatown", argv[1]);
    std::printf("many players over ssh (a real sshd on loopback, the server's login program)\n%s\n%s\n",
                MachineLine().c_str(), LoadLine().c_str());

    // The same keys in a local pseudo-terminal, for the ratio.
    std::vector<double> local;
    {
        // The block ends the local game before the first round over ssh starts.
        Sessions one;
        one.push_back(std::make_unique<Session>(OptionsFor(game)));
        if (!WaitScreen(
                *one[0], [&] { return game.firstScreen(*one[0]); }, 10s) ||
            !game.toPrompt(*one[0])) {
            std::fprintf(stderr, "the local game did not reach the town\n");
            return 1;
        }
        local = KeyTimes(game, one, a.keys);
    }

    for (const int count : a.players) {
        // Each round has an sshd of its own, so the processes found below it belong to this
        // round's players only.
        LoopbackSshd sshd;
        std::string error;
        if (!sshd.Start(ARENATOWN_SERVER_SCRATCH, "MaxStartups 100:30:200\n", error)) {
            std::fprintf(stderr, "sshd: %s\n", error.c_str());
            return 1;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) keys.push_back(sshd.Key("player" + std::to_string(i)));
        // Declared after sshd, so the clients are destroyed before the server they are connected
        // to.
        Sessions sessions;
        // The clock starts after the keys are made, so the login time does not include making
        // them.
        const auto started = Clock::now();
        if (!StartPlayers(game, sshd, keys, count, sessions)) return 1;
        const double startMs = Ms(Clock::now() - started);

        // Idle CPU is taken before any key is sent, since the work of drawing screens would
        // otherwise count as idle. A difference of 250,000,000 ns over 5 s is 0.05, printed as
        // 5.000%.
        const double cpuBefore = CpuBelow(sshd.PlayPid());
        std::this_thread::sleep_for(kIdle);
        const double idleCpu =
            (CpuBelow(sshd.PlayPid()) - cpuBefore) / 1e9 / std::chrono::duration<double>(kIdle).count();
        const Share share = MemoryBelow(sshd.PlayPid());
        const std::vector<double> ssh = KeyTimes(game, sessions, a.keys);

        // PSS splits each shared page among the processes that map it, so the sum over the
        // processes does not count a page twice, as adding up resident sizes would.
        const double perPlayer = (share.gameKiB + share.sshdKiB) / count;
        std::printf("\n%d players, all in the town, logged in in %.1f s (%d games, %d sshd processes)\n",
                    count, startMs / 1000, share.games, share.sshds);
        std::printf("  memory a player (PSS):             game %6.0f KiB  sshd %6.0f KiB  both %6.0f KiB\n",
                    share.gameKiB / count, share.sshdKiB / count, perPlayer);
        std::printf("  private memory a player:           game %6.0f KiB  sshd %6.0f KiB\n",
                    share.gamePrivateKiB / count, share.sshdPrivateKiB / count);
        // 24 GiB are 25,165,824 KiB, so 6,144 KiB a player would give 4096 players.
        std::printf("  idle players a 24 GiB host holds:  %.0f\n", 24.0 * 1024 * 1024 / perPlayer);
        std::printf("  CPU at idle, all players:          %.3f%% of one CPU\n", idleCpu * 100);
        Report("key to screen, local pty:", local);
        Report("key to screen, through ssh:", ssh);
        std::printf("  p99 through ssh / p99 local:       %.2f (aim: at most 2)\n",
                    Percentile(ssh, 99) / Percentile(local, 99));
    }
    std::printf("\n%s\n", LoadLine().c_str());
    return 0;
}
