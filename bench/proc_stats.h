#pragma once

// What /proc tells about a running program and about this machine.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace arenatown::bench {

// CPU time the process has used, in nanoseconds (schedstat is exact; stat counts ticks).
std::optional<double> CpuNanoseconds(pid_t pid);
// VmHWM: the most memory the process has had resident.
std::optional<double> PeakResidentKiB(pid_t pid);
// Minor page faults the process has taken (its own and, before exec, its starter's).
std::optional<double> MinorFaults(pid_t pid);
// Whether the process is asleep (state S), as it is while it waits for a key.
bool Sleeping(pid_t pid);
// How many times the process has been given a CPU (the third figure of
// /proc/<pid>/schedstat): it grows when a sleeping process wakes. Readable
// for a set-group-id program too, unlike its io.
std::optional<std::uint64_t> TimesRun(pid_t pid);

// The memory of one process from /proc/<pid>/smaps_rollup: pages only it
// maps (clean or dirty), and its proportional share of every page it maps.
struct MemoryShare {
    double privateKiB = 0;
    double proportionalKiB = 0;
};
std::optional<MemoryShare> MemoryOf(pid_t pid);

// A field of /proc/meminfo ("MemTotal", "MemAvailable"), in KiB.
std::optional<double> MachineMemoryKiB(const std::string& field);
// "15 CPUs (nproc), <model>, 23 GiB of memory".
std::string MachineLine();
// "load average 1.02 0.87 0.55" from /proc/loadavg.
std::string LoadLine();

}  // namespace arenatown::bench
