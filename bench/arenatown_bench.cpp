// Measures the real program in a pseudo-terminal against a peer terminal game
// (/usr/games/robots from Debian's bsdgames) and against a floor program that
// only writes the same first screen, interleaved in one run so that the
// ratios hold on a noisy machine; then many games side by side.
//
//   arenatown_bench <arenatown binary> [--package PATH] [--floor PATH] [--peer PATH]
//                   [--runs N] [--idle-runs N] [--starts N] [--players N,N...]

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_program.h"
#include "many_players.h"
#include "our_program.h"
#include "proc_stats.h"
#include "screen_timing.h"

using namespace arenatown::bench;
using arenatown::pty::Session;

namespace {

constexpr int kKeysPerRun = 40;
// Untimed before each kind of stimulus, so that a run times keys, not the change to them.
constexpr int kSettlingKeys = 3;

using Samples = std::map<std::string, std::vector<double>>;

void Fail(const Program& p, const std::string& what, Session& s) {
    std::fprintf(stderr, "%s: %s\n%s", p.name.c_str(), what.c_str(), s.Dump().c_str());
    std::exit(1);
}

// The first screen, within this limit, and the time it took.
void ToFirstScreen(const Program& p, Session& s) {
    const auto shown = [&] { return p.firstScreen(s); };
    if (!WaitScreen(s, shown, 5s)) Fail(p, "no first screen", s);
}

void MeasureStart(const Program& p, Samples& out) {
    Session s(OptionsFor(p));
    ToFirstScreen(p, s);
    out["start"].push_back(Ms(s.LastOutput() - s.Started()));
    out["startBytes"].push_back(static_cast<double>(s.BytesRead()));
    if (auto faults = MinorFaults(s.pid())) out["startFaults"].push_back(*faults);
}

// kKeysPerRun stimuli that each leave the same screen; their latency p50 and
// p99 and median bytes go under `name`.
void MeasureSameScreen(const Program& p, Session& s, const std::string& name,
                       const std::function<void()>& act, size_t input, Samples& out) {
    std::vector<double> ms, bytes;
    // A few stimuli of the kind first, untimed, for every program alike: the
    // first ones after a change of kind (a signal after keys, a key after
    // signals, or after the peer's repaints) took milliseconds more, and
    // the first alone then set the p99 of its run. Ours changes kind twice
    // a run, the peer, whose stimuli are all keys, did not.
    for (int i = -kSettlingKeys; i < kKeysPerRun; ++i) {
        const auto before = Rows(s);
        const auto r = MeasureAction(s, act, input, [&] { return Rows(s) == before; });
        if (!r) Fail(p, "no screen after the " + name, s);
        if (i < 0) continue;
        ms.push_back(r->ms);
        bytes.push_back(r->bytes);
    }
    out[name + "P50"].push_back(Percentile(ms, 50));
    out[name + "P99"].push_back(Percentile(ms, 99));
    out[name + "Bytes"].push_back(Percentile(bytes, 50));
}

void MeasureRun(const Program& p, Samples& out) {
    Session s(OptionsFor(p));
    ToFirstScreen(p, s);
    if (!p.toPrompt(s)) Fail(p, "did not reach the key prompt", s);

    MeasureSameScreen(
        p, s, "repaint", [&] { p.forceRepaint(s); }, p.forcedInput, out);
    MeasureSameScreen(
        p, s, "redraw", [&] { s.Send(p.unforcedKey); }, p.unforcedKey.size(), out);

    if (!p.newScreenKeys.empty()) {
        std::vector<double> newMs, newBytes;
        for (int i = 0; i < kKeysPerRun; ++i) {
            // No structured binding: clang 14 cannot capture one in a lambda.
            const auto& entry = p.newScreenKeys[static_cast<size_t>(i) % p.newScreenKeys.size()];
            const auto& shown = entry.second;
            const auto r = MeasureKey(s, entry.first, [&] { return shown(s); });
            if (!r) Fail(p, "the key gave no new screen", s);
            newMs.push_back(r->ms);
            newBytes.push_back(r->bytes);
        }
        out["newP50"].push_back(Percentile(newMs, 50));
        out["newP99"].push_back(Percentile(newMs, 99));
        out["newBytes"].push_back(Percentile(newBytes, 50));
    }
    if (auto peak = PeakResidentKiB(s.pid())) out["peakKiB"].push_back(*peak);
}

// The programs wait at their prompts side by side for the same five seconds.
void MeasureIdle(const std::vector<Program>& programs, std::vector<Samples>& out) {
    std::vector<std::unique_ptr<Session>> sessions;
    std::vector<size_t> measured;
    for (size_t i = 0; i < programs.size(); ++i) {
        const Program& p = programs[i];
        if (p.startOnly) continue;
        measured.push_back(i);
        sessions.push_back(std::make_unique<Session>(OptionsFor(p)));
        Session& s = *sessions.back();
        ToFirstScreen(p, s);
        if (!p.toPrompt(s)) Fail(p, "did not reach the key prompt", s);
    }
    std::this_thread::sleep_for(50ms);  // let start-up work that is not waiting finish
    std::vector<double> before;
    for (auto& s : sessions) before.push_back(CpuNanoseconds(s->pid()).value_or(NAN));
    const auto start = Clock::now();
    const auto end = start + 5s;
    for (auto& s : sessions) s->ReadUntil(start);  // drain, then sleep on all of them
    while (Clock::now() < end)
        for (auto& s : sessions) s->ReadUntil(std::min(end, Clock::now() + 100ms));
    const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    for (size_t i = 0; i < sessions.size(); ++i) {
        const double used = CpuNanoseconds(sessions[i]->pid()).value_or(NAN) - before[i];
        out[measured[i]]["idleCpu"].push_back(100.0 * used / wallNs);
    }
}

struct Stat {
    double median = NAN, min = NAN, max = NAN;
};

Stat Summarise(const Samples& s, const std::string& key) {
    const auto it = s.find(key);
    if (it == s.end() || it->second.empty()) return {};
    return {Percentile(it->second, 50), *std::min_element(it->second.begin(), it->second.end()),
            *std::max_element(it->second.begin(), it->second.end())};
}

std::string Format(const Stat& s, int decimals) {
    if (std::isnan(s.median)) return "n/a";
    char text[96];
    std::snprintf(text, sizeof text, "%.*f [%.*f..%.*f]", decimals, s.median, decimals, s.min, decimals,
                  s.max);
    return text;
}

// The first screen's bytes, as the floor program is to write them.
std::string FirstScreenBytes(const Program& p) {
    Session s(OptionsFor(p));
    ToFirstScreen(p, s);
    return s.Transcript();
}

struct Arguments {
    std::string ours, package, floor, peer = "/usr/games/robots";
    int runs = 15, idleRuns = 3, starts = 50;
    std::vector<int> players{200, 1000};
};

// "200,1000": each a count of games; "0" leaves the part out.
std::vector<int> Counts(const std::string& text) {
    std::vector<int> counts;
    for (size_t at = 0; at < text.size();) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const int n = std::atoi(text.substr(at, comma - at).c_str());
        if (n > 0) counts.push_back(n);
        at = comma + 1;
    }
    return counts;
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    a.ours = argv[1];
    // Beside the benchmark, where the build puts it.
    const std::string self = argv[0];
    a.floor = self.substr(0, self.rfind('/') + 1) + "arenatown_floor";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--runs") a.runs = std::max(1, std::atoi(value.c_str()));
        if (flag == "--idle-runs") a.idleRuns = std::max(1, std::atoi(value.c_str()));
        if (flag == "--starts") a.starts = std::max(1, std::atoi(value.c_str()));
        if (flag == "--players") a.players = Counts(value);
        if (flag == "--peer") a.peer = value;
        if (flag == "--package") a.package = value;
        if (flag == "--floor") a.floor = value;
    }
    return a;
}

bool Runnable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

Program Peer(const std::string& path) {
    Program p;
    p.name = "robots (peer)";
    p.path = path;
    p.firstScreen = [](Session& s) { return ShowsAnywhere(s, "Score:") && !s.Row(s.size().rows).empty(); };
    p.toPrompt = [](Session&) { return true; };
    // A count for the next move: nothing on the screen changes.
    p.unforcedKey = "0";
    p.forceRepaint = [](Session& s) { s.Send("\x0c"); };
    p.forcedInput = 1;
    return p;
}

Program Floor(const std::string& path, const Program& ours) {
    Program floor;
    floor.name = "floor";
    floor.path = path;
    floor.firstScreen = ours.firstScreen;
    floor.startOnly = true;
    floor.environment.emplace_back("ARENATOWN_FLOOR_SCREEN", FirstScreenBytes(ours));
    return floor;
}

// Which of the programs is which; -1 for one that is not there.
struct Roles {
    int ours = 0, package = -1, peer = -1, floor = -1;
};

// The medians of one measure, by role; NaN where there is none.
struct Medians {
    double ours = NAN, package = NAN, peer = NAN, floor = NAN;
};
using Lookup = std::function<Medians(const std::string& key)>;

// A target read off the figures: the value and the most it may be.
struct Check {
    double value = NAN, limit = NAN;
};

// "met, margin 0.13" or "MISSED by 0.05", in the units of the measure.
std::string Margin(const Check& c, int decimals) {
    if (std::isnan(c.value) || std::isnan(c.limit)) return "n/a";
    char text[64];
    if (c.value <= c.limit)
        std::snprintf(text, sizeof text, "met, margin %.*f", decimals, c.limit - c.value);
    else
        std::snprintf(text, sizeof text, "MISSED by %.*f", decimals, c.value - c.limit);
    return text;
}

double Over(double a, double b) { return std::isnan(a) || std::isnan(b) || b == 0 ? NAN : a / b; }

std::string Ratio(double a, double b) {
    const double r = Over(a, b);
    if (std::isnan(r)) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", r);
    return text;
}

// The most peak resident memory the binary of `make build` may have.
constexpr double kPeakLimitKiB = 1.1 * 1024;
// The most the first screen may take above the floor's, in ms.
constexpr double kAboveFloorLimitMs = 0.4;

using Target = std::function<Check(const Lookup&)>;

struct Row {
    const char* label;
    const char* key;
    int decimals;
    const char* target;  // as it reads in the table
    int marginDecimals;
    // For the binary of `make build` and for the package's; empty where there is none.
    Target ours, package;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"start to first screen (ms)", "start", 2, "<= 0.6 x peer; package < peer", 2,
         [](const Lookup& of) {
             const Medians m = of("start");
             return Check{Over(m.ours, m.peer), 0.6};
         },
         [](const Lookup& of) {
             const Medians m = of("start");
             return Check{Over(m.package, m.peer), 1.0};
         }},
        {"minor page faults to first screen", "startFaults", 0, "", 0, nullptr, nullptr},
        {"first screen (bytes)", "startBytes", 0, "", 0, nullptr, nullptr},
        {"idle CPU over 5 s (% of wall)", "idleCpu", 4, "0", 4,
         [](const Lookup& of) {
             return Check{of("idleCpu").ours, 0};
         },
         nullptr},
        {"peak resident memory (KiB)", "peakKiB", 0, "<= 1126 KiB", 0,
         [](const Lookup& of) {
             return Check{of("peakKiB").ours, kPeakLimitKiB};
         },
         nullptr},
        {"forced repaint (bytes)", "repaintBytes", 0, "", 0, nullptr, nullptr},
        {"forced repaint latency p50 (ms)", "repaintP50", 3, "", 0, nullptr, nullptr},
        {"forced repaint latency p99 (ms)", "repaintP99", 3, "<= peer", 2,
         [](const Lookup& of) {
             const Medians m = of("repaintP99");
             return Check{Over(m.ours, m.peer), 1.0};
         },
         nullptr},
        {"unforced redraw (bytes)", "redrawBytes", 0, "0", 0,
         [](const Lookup& of) {
             return Check{of("redrawBytes").ours, 0};
         },
         nullptr},
        {"unforced redraw latency p50 (ms)", "redrawP50", 3, "", 0, nullptr, nullptr},
        {"unforced redraw latency p99 (ms)", "redrawP99", 3, "<= peer", 2,
         [](const Lookup& of) {
             const Medians m = of("redrawP99");
             return Check{Over(m.ours, m.peer), 1.0};
         },
         nullptr},
        {"new screen (bytes)", "newBytes", 0, "", 0, nullptr, nullptr},
        {"new screen latency p50 (ms)", "newP50", 3, "", 0, nullptr, nullptr},
        // The peer has no new screen; its forced repaint is the most a screen can cost it.
        {"new screen latency p99 (ms)", "newP99", 3, "<= peer's repaint", 2,
         [](const Lookup& of) {
             return Check{Over(of("newP99").ours, of("repaintP99").peer), 1.0};
         },
         nullptr},
    };
    return rows;
}

Medians MediansOf(const std::vector<Samples>& samples, const Roles& roles, const std::string& key) {
    const auto at = [&](int i) {
        return i < 0 ? NAN : Summarise(samples[static_cast<size_t>(i)], key).median;
    };
    return {at(roles.ours), at(roles.package), at(roles.peer), at(roles.floor)};
}

constexpr const char* kLine = "%-34s %-22s %-22s %-22s %-22s %-9s %-9s %-30s %-22s %s\n";

void PrintTable(const std::vector<Samples>& samples, const Roles& roles) {
    const auto cell = [&](int i, const Row& row) {
        return i < 0 ? std::string("n/a")
                     : Format(Summarise(samples[static_cast<size_t>(i)], row.key), row.decimals);
    };
    const Lookup of = [&](const std::string& key) { return MediansOf(samples, roles, key); };
    std::printf(
        "\nmedian [min..max] over the starts or runs; key latencies are p50/p99 of %d keys per run;\n"
        "the margins are in the target's units (ratios for the targets against the peer)\n",
        kKeysPerRun);
    std::printf(kLine, "measure", "arenatown", "package", "robots (peer)", "floor", "ours/peer", "pack/peer",
                "target", "arenatown", "package");
    for (const Row& row : Rows()) {
        const Medians m = of(row.key);
        const std::string ours = row.ours ? Margin(row.ours(of), row.marginDecimals) : "";
        const std::string package =
            row.package && roles.package >= 0 ? Margin(row.package(of), row.marginDecimals) : "";
        std::printf(kLine, row.label, cell(roles.ours, row).c_str(), cell(roles.package, row).c_str(),
                    cell(roles.peer, row).c_str(), cell(roles.floor, row).c_str(),
                    Ratio(m.ours, m.peer).c_str(), Ratio(m.package, m.peer).c_str(), row.target, ours.c_str(),
                    package.c_str());
    }
    const Medians start = of("start");
    if (std::isnan(start.floor)) return;
    const auto above = [&](double median) {
        if (std::isnan(median)) return std::string("n/a");
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", median - start.floor);
        return std::string(text);
    };
    std::printf(kLine, "start above the floor (ms)", above(start.ours).c_str(), above(start.package).c_str(),
                above(start.peer).c_str(), above(start.floor).c_str(), "", "", "<= 0.4 ms",
                Margin({start.ours - start.floor, kAboveFloorLimitMs}, 2).c_str(), "");
}

void PrintManyPlayers(const std::vector<std::pair<Program, std::optional<ManyPlayers>>>& results,
                      const ManyPlayersPlan& plan) {
    std::printf(
        "\nmany players: %d games side by side, each at its prompt; memory is the median per game,\n"
        "idle CPU all games together over %.0f s (%% of one CPU), keys %d to each of %d games while all are "
        "open (ours a new screen, the peer a forced repaint)\n",
        plan.games, std::chrono::duration<double>(plan.idle).count(), plan.keysPerGame, plan.keyedGames);
    const ManyPlayers* ours = results.front().second ? &*results.front().second : nullptr;
    const ManyPlayers *package = nullptr, *peer = nullptr;
    for (const auto& [p, r] : results) {
        if (p.name == "robots (peer)" && r) peer = &*r;
        if (p.name == "package" && r) package = &*r;
    }
    struct Measure {
        const char* label;
        double ManyPlayers::*field;
        int decimals;
        const char* target;
        double oursLimit;     // times the peer's figure, or NaN for no target
        double packageLimit;  // the same for the package
        bool absolute;        // the limits are values, not ratios to the peer
    };
    const Measure measures[] = {
        {"time to start all (ms)", &ManyPlayers::startAllMs, 1, "", NAN, NAN, false},
        {"private memory per game (KiB)", &ManyPlayers::privateKiB, 0, "<= 0.75 x peer; package < peer", 0.75,
         1.0, false},
        {"proportional memory per game (KiB)", &ManyPlayers::proportionalKiB, 0, "", NAN, NAN, false},
        {"idle CPU of all games (%)", &ManyPlayers::idleCpuPercent, 4, "0", 0, NAN, true},
        {"key to screen p50 (ms)", &ManyPlayers::keyP50Ms, 3, "", NAN, NAN, false},
        {"key to screen p99 (ms)", &ManyPlayers::keyP99Ms, 3, "<= peer", 1.0, NAN, false},
    };
    std::printf("%-36s", "measure");
    for (const auto& [p, r] : results) std::printf(" %-16s", p.name.c_str());
    std::printf(" %-10s %-10s %-31s %-22s %s\n", "ours/peer", "pack/peer", "target", "arenatown", "package");
    const auto check = [&](const ManyPlayers* who, const Measure& m, double limit) {
        if (std::isnan(limit)) return std::string();
        if (who == nullptr) return std::string("n/a");
        const double value = who->*m.field;
        if (m.absolute) return Margin({value, limit}, m.decimals);
        return Margin({peer ? Over(value, peer->*m.field) : NAN, limit}, 2);
    };
    for (const Measure& m : measures) {
        std::printf("%-36s", m.label);
        for (const auto& [p, r] : results) {
            char text[32] = "n/a";
            if (r) std::snprintf(text, sizeof text, "%.*f", m.decimals, (*r).*m.field);
            std::printf(" %-16s", text);
        }
        const double q = peer ? peer->*m.field : NAN;
        std::printf(" %-10s %-10s %-31s %-22s %s\n", Ratio(ours ? ours->*m.field : NAN, q).c_str(),
                    Ratio(package ? package->*m.field : NAN, q).c_str(), m.target,
                    check(ours, m, m.oursLimit).c_str(), check(package, m, m.packageLimit).c_str());
    }
    const double available = MachineMemoryKiB("MemAvailable").value_or(NAN);
    const double total = MachineMemoryKiB("MemTotal").value_or(NAN);
    for (const auto& [p, r] : results)
        if (r)
            std::printf(
                "%s: this machine could hold %.0f games in its available memory (%.0f MiB), "
                "%.0f in all of it (%.0f MiB)\n",
                p.name.c_str(), std::floor(available / r->proportionalKiB), available / 1024,
                std::floor(total / r->proportionalKiB), total / 1024);
}

// Each game holds a few descriptors in this process.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s <arenatown binary> [--package PATH] [--floor PATH] [--peer PATH]\n"
                     "       [--runs N] [--idle-runs N] [--starts N] [--players N,N...]\n",
                     argv[0]);
        return 2;
    }
    const Arguments a = Parse(argc, argv);
    RaiseDescriptorLimit();
    // The key timing looks every 10 us; the kernel's default slack of 50 us
    // on each timed wait would make those looks several times rarer and as
    // irregular as the moment, for every program alike.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    std::vector<Program> programs{Ours("arenatown", a.ours)};
    Roles roles;
    if (Runnable(a.package)) {
        roles.package = static_cast<int>(programs.size());
        programs.push_back(Ours("package", a.package));
    }
    if (Runnable(a.peer)) {
        roles.peer = static_cast<int>(programs.size());
        programs.push_back(Peer(a.peer));
    }
    if (Runnable(a.floor)) {
        roles.floor = static_cast<int>(programs.size());
        programs.push_back(Floor(a.floor, programs.front()));
    }

    std::printf("arenatown benchmark: %d starts, %d runs, %d idle runs, terminal %dx%d xterm-256color\n",
                a.starts, a.runs, a.idleRuns, kSize.columns, kSize.rows);
    std::printf("machine: %s; at the start: %s\n", MachineLine().c_str(), LoadLine().c_str());
    if (roles.peer < 0)
        std::printf("peer %s not found: install bsdgames for the comparison\n", a.peer.c_str());
    if (roles.floor < 0) std::printf("floor program %s not found\n", a.floor.c_str());
    std::fflush(stdout);

    std::vector<Samples> samples(programs.size());
    // Start-up is short and noisy, so it gets many samples of its own.
    for (int start = 0; start < a.starts; ++start)
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = (k + static_cast<size_t>(start)) % programs.size();
            MeasureStart(programs[i], samples[i]);
        }
    for (int run = 0; run < a.runs; ++run)
        for (size_t k = 0; k < programs.size(); ++k) {
            // Alternate who goes first, so that neither always runs on a warm cache.
            const size_t i = (k + static_cast<size_t>(run)) % programs.size();
            if (!programs[i].startOnly) MeasureRun(programs[i], samples[i]);
        }
    for (int run = 0; run < a.idleRuns; ++run) MeasureIdle(programs, samples);
    PrintTable(samples, roles);
    std::fflush(stdout);

    for (const int games : a.players) {
        ManyPlayersPlan plan;
        plan.games = games;
        plan.keyedGames = std::min(plan.keyedGames, games);
        std::vector<std::pair<Program, std::optional<ManyPlayers>>> results;
        for (const Program& p : programs)
            if (!p.startOnly) results.emplace_back(p, MeasureManyPlayers(p, plan));
        PrintManyPlayers(results, plan);
        std::fflush(stdout);
    }
    std::printf("\nat the end: %s\n", LoadLine().c_str());
    return 0;
}
