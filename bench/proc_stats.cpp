/*
 * Reads figures about one process or the whole machine from text files under /proc, opening and
 * parsing the file again on each call and keeping no state between calls. A process that has ended
 * shows up as a file that gives no data, which becomes nullopt, or false from Sleeping. CPU time,
 * faults and times run are running totals, so a caller takes two readings and subtracts.
 */
#include "proc_stats.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace arenatown::bench {

namespace {

std::string ProcPath(pid_t pid, const char* file) { return "/proc/" + std::to_string(pid) + "/" + file; }

// The number after "name:" on the first line that starts with it.
std::optional<double> Field(std::istream& in, const std::string& name) {
    std::string line;
    // The colon is part of the match, so a longer name that begins the same way is not taken. stod
    // skips the blanks before the number and stops at the unit: "VmHWM:   5120 kB" gives 5120.
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    return std::nullopt;
}

// A small /proc file by one read, as the key timing polls it: cheaper and
// steadier than a stream.
std::string ReadShort(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[1024];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    // A failed read and an empty file both give an empty string, which Sleeping turns into false
    // and TimesRun into nullopt.
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

}  // namespace

std::optional<double> CpuNanoseconds(pid_t pid) {
    std::ifstream schedstat(ProcPath(pid, "schedstat"));
    double ns = 0;
    if (schedstat >> ns) return ns;
    std::ifstream stat(ProcPath(pid, "stat"));
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    // i is the field's number in the stat line: the state, right after the name, is field 3, utime
    // is 14 and stime 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    // Ticks become nanoseconds: at 100 ticks a second, utime 30 and stime 12 give 42 * 1e9 / 100 =
    // 420,000,000.
    return (utime + stime) * 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<double> MinorFaults(pid_t pid) {
    std::ifstream stat(ProcPath(pid, "stat"));
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return std::nullopt;
    // The name in brackets may itself hold blanks or a ')', so fields are counted from the last
    // ')' on.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // minflt is the tenth field of the line, the eighth after the name.
    for (int i = 3; i <= 10 && fields >> field; ++i)
        if (i == 10) return std::stod(field);
    return std::nullopt;
}

std::optional<double> PeakResidentKiB(pid_t pid) {
    std::ifstream status(ProcPath(pid, "status"));
    return Field(status, "VmHWM");
}

bool Sleeping(pid_t pid) {
    const std::string line = ReadShort(ProcPath(pid, "stat"));
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

std::optional<std::uint64_t> TimesRun(pid_t pid) {
    std::istringstream fields(ReadShort(ProcPath(pid, "schedstat")));
    std::uint64_t ran = 0, waited = 0, times = 0;
    if (fields >> ran >> waited >> times) return times;
    return std::nullopt;
}

std::optional<MemoryShare> MemoryOf(pid_t pid) {
    std::ifstream rollup(ProcPath(pid, "smaps_rollup"));
    std::string line;
    MemoryShare share;
    int seen = 0;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string name;
        double kib = 0;
        if (!(fields >> name >> kib)) continue;
        if (name == "Pss:") share.proportionalKiB = kib, ++seen;
        if (name == "Private_Clean:" || name == "Private_Dirty:") share.privateKiB += kib, ++seen;
    }
    // Pss, Private_Clean and Private_Dirty must each have been seen once, so a partly read file
    // gives nothing instead of too small a figure. Names are compared with their colon, which
    // keeps lines such as Pss_Anon out of the count.
    if (seen != 3) return std::nullopt;
    return share;
}

std::optional<double> MachineMemoryKiB(const std::string& field) {
    std::ifstream meminfo("/proc/meminfo");
    return Field(meminfo, field);
}

std::string MachineLine() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpuinfo, line))
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    const double gib = MachineMemoryKiB("MemTotal").value_or(0) / (1024.0 * 1024.0);
    char memory[64];
    std::snprintf(memory, sizeof memory, ", %.1f GiB of memory", gib);
    return std::to_string(std::thread::hardware_concurrency()) + " CPUs (nproc), " + model + memory;
}

std::string LoadLine() {
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    return "load average " + one + " " + five + " " + fifteen;
}

}  // namespace arenatown::bench
