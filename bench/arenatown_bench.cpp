// Measures the real program in a pseudo-terminal against a peer terminal game
// (/usr/games/robots from Debian's bsdgames) and against a floor program that
// only writes the same first screen, interleaved in one run so that the
// ratios hold on a noisy machine; then many games side by side.
//
//   arenatown_bench <arenatown binary> [--package PATH] [--floor PATH] [--peer PATH]
//                   [--runs N] [--idle-runs N] [--starts N] [--players N]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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
#include "proc_stats.h"
#include "screen_timing.h"

using namespace arenatown::bench;
using arenatown::pty::Session;

namespace {

constexpr int kKeysPerRun = 40;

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
}

void MeasureRun(const Program& p, Samples& out) {
    Session s(OptionsFor(p));
    ToFirstScreen(p, s);
    if (!p.toPrompt(s)) Fail(p, "did not reach the key prompt", s);

    std::vector<double> redrawMs, redrawBytes;
    for (int i = 0; i < kKeysPerRun; ++i) {
        const auto before = Rows(s);
        const auto r = MeasureKey(s, p.redrawKey, [&] { return Rows(s) == before; });
        if (!r) Fail(p, "the redraw key gave no screen", s);
        redrawMs.push_back(r->ms);
        redrawBytes.push_back(r->bytes);
    }
    out["redrawP50"].push_back(Percentile(redrawMs, 50));
    out["redrawP99"].push_back(Percentile(redrawMs, 99));
    out["redrawBytes"].push_back(Percentile(redrawBytes, 50));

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
    int runs = 15, idleRuns = 3, starts = 50, players = 200;
};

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
        if (flag == "--players") a.players = std::max(0, std::atoi(value.c_str()));
        if (flag == "--peer") a.peer = value;
        if (flag == "--package") a.package = value;
        if (flag == "--floor") a.floor = value;
    }
    return a;
}

bool Runnable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

Program Ours(const std::string& name, const std::string& path) {
    return Program{
        name,
        path,
        [](Session& s) { return s.Row(1) == " Do you want this game in color?" && s.Row(2) == " y/n"; },
        [](Session& s) {
            s.Send("n");
            if (!WaitScreen(
                    s, [&] { return s.Row(4) == " Press any key to continue."; }, 5s))
                return false;
            s.Send(" ");
            return WaitScreen(
                s, [&] { return s.Row(3) == " 1) armory  2) north"; }, 5s);
        },
        "x",
        {{"2", [](Session& s) { return s.Row(4) == " 1) Arena  2) Hospital  3) Blood Bank  4) South"; }},
         {"4", [](Session& s) { return s.Row(3) == " 1) armory  2) north" && s.Row(4).empty(); }}},
        {},
        false};
}

Program Peer(const std::string& path) {
    return Program{"robots (peer)",
                   path,
                   [](Session& s) { return ShowsAnywhere(s, "Score:") && !s.Row(s.size().rows).empty(); },
                   [](Session&) { return true; },
                   "\x0c",
                   {},
                   {},
                   false};
}

Program Floor(const std::string& path, const Program& ours) {
    Program floor{"floor", path, ours.firstScreen, nullptr, "", {}, {}, true};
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

std::string Verdict(bool ok) { return ok ? "met" : "MISSED"; }

std::string Ratio(double a, double b) {
    if (std::isnan(a) || std::isnan(b) || b == 0) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

struct Row {
    const char* label;
    const char* key;
    int decimals;
    const char* target;
    // How the target reads for the binary of `make build`; empty when there is none.
    std::function<std::string(const Medians&)> verdict;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"start to first screen (ms)", "start", 2, "<= 0.6 x peer",
         [](const Medians& m) { return std::isnan(m.peer) ? "n/a" : Verdict(m.ours <= 0.6 * m.peer); }},
        {"first screen (bytes)", "startBytes", 0, "", nullptr},
        {"idle CPU over 5 s (% of wall)", "idleCpu", 4, "0",
         [](const Medians& m) { return Verdict(m.ours == 0); }},
        {"peak resident memory (KiB)", "peakKiB", 0, "<= 1536 KiB",
         [](const Medians& m) { return Verdict(m.ours <= 1536); }},
        {"identical redraw (bytes)", "redrawBytes", 0, "0",
         [](const Medians& m) { return Verdict(m.ours == 0); }},
        {"identical redraw latency p50 (ms)", "redrawP50", 3, "", nullptr},
        {"identical redraw latency p99 (ms)", "redrawP99", 3, "< 1 ms",
         [](const Medians& m) { return Verdict(m.ours < 1); }},
        {"new screen (bytes)", "newBytes", 0, "", nullptr},
        {"new screen latency p50 (ms)", "newP50", 3, "", nullptr},
        {"new screen latency p99 (ms)", "newP99", 3, "< 1 ms",
         [](const Medians& m) { return Verdict(m.ours < 1); }},
    };
    return rows;
}

Medians MediansOf(const std::vector<Samples>& samples, const Roles& roles, const std::string& key) {
    const auto at = [&](int i) {
        return i < 0 ? NAN : Summarise(samples[static_cast<size_t>(i)], key).median;
    };
    return {at(roles.ours), at(roles.package), at(roles.peer), at(roles.floor)};
}

void PrintTable(const std::vector<Samples>& samples, const Roles& roles) {
    const auto cell = [&](int i, const Row& row) {
        return i < 0 ? std::string("n/a")
                     : Format(Summarise(samples[static_cast<size_t>(i)], row.key), row.decimals);
    };
    std::printf("\nmedian [min..max] over the starts or runs; key latencies are p50/p99 of %d keys per run\n",
                kKeysPerRun);
    std::printf("%-34s %-24s %-24s %-24s %-24s %-9s %-9s %-14s %s\n", "measure", "arenatown", "package",
                "robots (peer)", "floor", "ours/peer", "pack/peer", "target", "");
    for (const Row& row : Rows()) {
        const Medians m = MediansOf(samples, roles, row.key);
        const std::string verdict = row.verdict && !std::isnan(m.ours) ? row.verdict(m) : "";
        std::printf(
            "%-34s %-24s %-24s %-24s %-24s %-9s %-9s %-14s %s\n", row.label, cell(roles.ours, row).c_str(),
            cell(roles.package, row).c_str(), cell(roles.peer, row).c_str(), cell(roles.floor, row).c_str(),
            Ratio(m.ours, m.peer).c_str(), Ratio(m.package, m.peer).c_str(), row.target, verdict.c_str());
    }
    const Medians start = MediansOf(samples, roles, "start");
    if (!std::isnan(start.floor)) {
        const auto above = [&](double median) {
            if (std::isnan(median)) return std::string("n/a");
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", median - start.floor);
            return std::string(text);
        };
        std::printf("%-34s %-24s %-24s %-24s %-24s %-9s %-9s %-14s %s\n", "start above the floor (ms)",
                    above(start.ours).c_str(), above(start.package).c_str(), above(start.peer).c_str(),
                    above(start.floor).c_str(), "", "", "<= 0.6 ms",
                    Verdict(start.ours - start.floor <= 0.6).c_str());
    }
}

void PrintManyPlayers(const std::vector<std::pair<Program, std::optional<ManyPlayers>>>& results,
                      const ManyPlayersPlan& plan) {
    std::printf(
        "\nmany players: %d games side by side, each at its prompt; memory is the median per game,\n"
        "idle CPU all games together over %.0f s (%% of one CPU), keys %d to each of %d games while all are "
        "open\n",
        plan.games, std::chrono::duration<double>(plan.idle).count(), plan.keysPerGame, plan.keyedGames);
    struct Measure {
        const char* label;
        double ManyPlayers::*field;
        int decimals;
        const char* target;
    };
    const Measure measures[] = {
        {"time to start all (ms)", &ManyPlayers::startAllMs, 1, ""},
        {"private memory per game (KiB)", &ManyPlayers::privateKiB, 0, "<= peer"},
        {"proportional memory per game (KiB)", &ManyPlayers::proportionalKiB, 0, ""},
        {"idle CPU of all games (%)", &ManyPlayers::idleCpuPercent, 4, "0"},
        {"key to screen p50 (ms)", &ManyPlayers::keyP50Ms, 3, ""},
        {"key to screen p99 (ms)", &ManyPlayers::keyP99Ms, 3, "< 1 ms"},
    };
    std::printf("%-36s", "measure");
    for (const auto& [p, r] : results) std::printf(" %-16s", p.name.c_str());
    std::printf(" %-10s %-10s %s\n", "ours/peer", "target", "");
    const auto* ours = results.front().second ? &*results.front().second : nullptr;
    const ManyPlayers* peer = nullptr;
    for (const auto& [p, r] : results)
        if (p.name == "robots (peer)" && r) peer = &*r;
    for (const Measure& m : measures) {
        std::printf("%-36s", m.label);
        for (const auto& [p, r] : results) {
            char text[32] = "n/a";
            if (r) std::snprintf(text, sizeof text, "%.*f", m.decimals, (*r).*m.field);
            std::printf(" %-16s", text);
        }
        const double o = ours ? ours->*m.field : NAN, q = peer ? peer->*m.field : NAN;
        std::string verdict;
        if (ours && std::string(m.target) == "<= peer") verdict = peer ? Verdict(o <= q) : "n/a";
        if (ours && std::string(m.target) == "0") verdict = Verdict(o == 0);
        if (ours && std::string(m.target) == "< 1 ms") verdict = Verdict(o < 1);
        std::printf(" %-10s %-10s %s\n", Ratio(o, q).c_str(), m.target, verdict.c_str());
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
                     "       [--runs N] [--idle-runs N] [--starts N] [--players N]\n",
                     argv[0]);
        return 2;
    }
    const Arguments a = Parse(argc, argv);
    RaiseDescriptorLimit();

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

    std::printf(
        "arenatown benchmark: %d starts, %d runs, %d idle runs, %d players, terminal %dx%d xterm-256color\n",
        a.starts, a.runs, a.idleRuns, a.players, kSize.columns, kSize.rows);
    std::printf("machine: %s\n", MachineLine().c_str());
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

    if (a.players > 0) {
        ManyPlayersPlan plan;
        plan.games = a.players;
        plan.keyedGames = std::min(plan.keyedGames, a.players);
        std::vector<std::pair<Program, std::optional<ManyPlayers>>> results;
        for (const Program& p : programs)
            if (!p.startOnly) results.emplace_back(p, MeasureManyPlayers(p, plan));
        PrintManyPlayers(results, plan);
    }
    return 0;
}
