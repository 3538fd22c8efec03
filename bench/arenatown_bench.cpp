// Measures the real program in a pseudo-terminal against a peer terminal game
// (/usr/games/robots from Debian's bsdgames), interleaved in one run so that
// the ratios hold on a noisy machine.
//
//   arenatown_bench <arenatown binary> [--runs N] [--idle-runs N] [--starts N] [--peer PATH]

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"

using namespace arenatown::pty;

namespace {

constexpr Size kSize{24, 80};
// The end of a screen: the expected content has appeared and no byte has
// followed for this long. Times are taken at the last byte, not at the end of the wait.
constexpr auto kQuiet = 3ms;
constexpr auto kKeyLimit = 2s;
constexpr int kKeysPerRun = 40;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time the process has used, in nanoseconds (schedstat is exact; stat counts ticks).
std::optional<double> CpuNanoseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    if (schedstat >> ns) return ns;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) * 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<double> PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return std::nullopt;
}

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

// Reads until `done` holds, then until the output has been quiet for kQuiet.
bool WaitScreen(Session& s, const std::function<bool()>& done, Clock::duration limit) {
    if (!s.WaitUntil(done, limit)) return false;
    for (;;) {
        const auto quietEnd = s.LastOutput() + kQuiet;
        if (Clock::now() >= quietEnd) return true;
        s.ReadUntil(quietEnd);
    }
}

struct KeyResult {
    double ms = 0;
    double bytes = 0;
};

bool Sleeping(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// From the key's write to the last byte of the screen it causes. A key whose
// screen needs no bytes at all ends when the program has read it and is
// asleep again, waiting for the next key.
std::optional<KeyResult> MeasureKey(Session& s, const std::string& key, const std::function<bool()>& done) {
    const uint64_t bytesBefore = s.BytesRead();
    // Where /proc lets us see it (not for a set-group-id peer).
    const std::optional<uint64_t> readBefore = s.ProgramReadBytes();
    const auto sent = Clock::now();
    s.Send(key);
    const auto deadline = sent + kKeyLimit;
    std::optional<Clock::time_point> consumed;
    bool sawPending = false;
    while (Clock::now() < deadline) {
        if (!consumed) {
            bool read = false;
            if (readBefore) {
                read = s.ProgramReadBytes().value_or(0) >= *readBefore + key.size();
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

// What a program must do in the benchmark.
struct Program {
    std::string name;
    std::string path;
    std::function<bool(Session&)> firstScreen;
    // From the first screen to the prompt where the keys are measured.
    std::function<bool(Session&)> toPrompt;
    std::string redrawKey;
    // Keys that draw a new screen, used in turn, each with its screen's test.
    std::vector<std::pair<std::string, std::function<bool(Session&)>>> newScreenKeys;
};

using Samples = std::map<std::string, std::vector<double>>;

void Fail(const Program& p, const std::string& what, Session& s) {
    std::fprintf(stderr, "%s: %s\n%s", p.name.c_str(), what.c_str(), s.Dump().c_str());
    std::exit(1);
}

Options OptionsFor(const Program& p) {
    Options options;
    options.program = p.path;
    options.size = kSize;
    return options;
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

// Both programs wait at their prompts side by side for the same five seconds.
void MeasureIdle(const std::vector<Program>& programs, std::vector<Samples>& out) {
    std::vector<std::unique_ptr<Session>> sessions;
    for (const Program& p : programs) {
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
        out[i]["idleCpu"].push_back(100.0 * used / wallNs);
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

std::string MachineLine() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpuinfo, line))
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    return std::to_string(std::thread::hardware_concurrency()) + " CPUs (nproc), " + model;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s <arenatown binary> [--runs N] [--idle-runs N] [--starts N] [--peer PATH]\n",
                     argv[0]);
        return 2;
    }
    int runs = 15, idleRuns = 3, starts = 50;
    std::string peerPath = "/usr/games/robots";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--idle-runs") idleRuns = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--starts") starts = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--peer") peerPath = argv[i + 1];
    }

    Program ours{
        "arenatown",
        argv[1],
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
         {"4", [](Session& s) { return s.Row(3) == " 1) armory  2) north" && s.Row(4).empty(); }}}};
    Program peer{"robots (peer)",
                 peerPath,
                 [](Session& s) { return ShowsAnywhere(s, "Score:") && !s.Row(s.size().rows).empty(); },
                 [](Session&) { return true; },
                 "\x0c",
                 {}};
    const bool havePeer = access(peerPath.c_str(), X_OK) == 0;
    std::vector<Program> programs{ours};
    if (havePeer) programs.push_back(peer);

    std::printf("arenatown benchmark: %d starts, %d runs, %d idle runs, terminal %dx%d xterm-256color\n",
                starts, runs, idleRuns, kSize.columns, kSize.rows);
    std::printf("machine: %s\n", MachineLine().c_str());
    if (!havePeer) std::printf("peer %s not found: install bsdgames for the comparison\n", peerPath.c_str());
    std::fflush(stdout);

    std::vector<Samples> samples(programs.size());
    // Start-up is short and noisy, so it gets many samples of its own.
    for (int start = 0; start < starts; ++start)
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = (k + static_cast<size_t>(start)) % programs.size();
            MeasureStart(programs[i], samples[i]);
        }
    for (int run = 0; run < runs; ++run)
        for (size_t k = 0; k < programs.size(); ++k) {
            // Alternate who goes first, so that neither always runs on a warm cache.
            const size_t i = (k + static_cast<size_t>(run)) % programs.size();
            MeasureRun(programs[i], samples[i]);
        }
    for (int run = 0; run < idleRuns; ++run) MeasureIdle(programs, samples);

    struct Row {
        const char* label;
        const char* key;
        int decimals;
        const char* target;
        // How the target reads against our median; empty when there is none.
        std::function<std::string(double ours, double peer)> verdict;
    };
    auto yesNo = [](bool ok) { return std::string(ok ? "met" : "MISSED"); };
    const std::vector<Row> rows = {
        {"start to first screen (ms)", "start", 2, "<= peer",
         [&](double o, double p) { return std::isnan(p) ? std::string("n/a") : yesNo(o <= p); }},
        {"first screen (bytes)", "startBytes", 0, "", nullptr},
        {"idle CPU over 5 s (% of wall)", "idleCpu", 4, "< 0.1 %",
         [&](double o, double) { return yesNo(o < 0.1); }},
        {"peak resident memory (KiB)", "peakKiB", 0, "< 4096 KiB",
         [&](double o, double) { return yesNo(o < 4096); }},
        {"identical redraw (bytes)", "redrawBytes", 0, "<= 16",
         [&](double o, double) { return yesNo(o <= 16); }},
        {"identical redraw latency p50 (ms)", "redrawP50", 3, "", nullptr},
        {"identical redraw latency p99 (ms)", "redrawP99", 3, "< 1 ms",
         [&](double o, double) { return yesNo(o < 1); }},
        {"new screen (bytes)", "newBytes", 0, "", nullptr},
        {"new screen latency p50 (ms)", "newP50", 3, "", nullptr},
        {"new screen latency p99 (ms)", "newP99", 3, "< 1 ms",
         [&](double o, double) { return yesNo(o < 1); }},
    };

    std::printf("\nmedian [min..max] over the starts or runs; key latencies are p50/p99 of %d keys per run\n",
                kKeysPerRun);
    std::printf("%-36s %-30s %-30s %-10s %-12s %s\n", "measure", "arenatown", "robots (peer)", "ours/peer",
                "target", "");
    for (const Row& row : rows) {
        const Stat o = Summarise(samples[0], row.key);
        const Stat p = havePeer ? Summarise(samples[1], row.key) : Stat{};
        char ratio[32] = "n/a";
        if (!std::isnan(o.median) && !std::isnan(p.median) && p.median != 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", o.median / p.median);
        const std::string verdict =
            row.verdict && !std::isnan(o.median) ? row.verdict(o.median, p.median) : "";
        std::printf("%-36s %-30s %-30s %-10s %-12s %s\n", row.label, Format(o, row.decimals).c_str(),
                    Format(p, row.decimals).c_str(), ratio, row.target, verdict.c_str());
    }
    return 0;
}
