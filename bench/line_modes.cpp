// The line modes' speed: whole scripted games a second with --plain (the
// process's start included, as a script pays it), and JSON lines a second of
// long random games with --json (keys through a pipe, as a bot sends them).
// Medians over rounds, with the least and the most.
//
//   arenatown_line_bench PROGRAM [--against PATH] [--floor PATH] [--rounds N] [--games N]
//
// Each game is started with posix_spawn, which does not copy the benchmark's
// memory, and its descriptors are opened as a shell opens them for
// `PROGRAM --plain < keys > /dev/null`: the keys from one file written once
// before the first round, the output to /dev/null, so that the run measures
// the game and not the files of the harness. With --against, a second
// program plays the same games interleaved with the first in every round,
// and the ratio of the two is printed; --floor (by default the do-nothing
// start next to this benchmark, when it is there) is the least a static
// program's start costs, interleaved in the same way.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Colour, the armory, the equip menus, a fight, the hospital and Escape.
constexpr char kTypicalPass[] = "y 113\r14\ren2n211111121117\r\x1b";

std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// The time one run of `program args` takes, from its spawn to its end, with
// `keysPath` on its standard input and its output to /dev/null.
Clock::duration Run(const std::string& program, const std::vector<std::string>& args,
                    const std::string& keysPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, keysPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = Argv(program, args);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return Clock::now() - start;
}

// The JSON lines of one game whose `keys` go in through a pipe.
long Lines(const std::string& program, const std::vector<std::string>& args, const std::string& keys) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (failed != 0) return -1;
    // The keys go in from a thread of ours, so that neither pipe fills up and blocks.
    std::thread writer([&] {
        for (std::size_t at = 0; at < keys.size();) {
            const ssize_t written = write(input[1], keys.data() + at, keys.size() - at);
            if (written <= 0) break;
            at += static_cast<std::size_t>(written);
        }
        close(input[1]);
    });
    long lines = 0;
    char buffer[65536];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        lines += std::count(buffer, buffer + got, '\n');
    close(output[0]);
    writer.join();
    int status = 0;
    waitpid(pid, &status, 0);
    return lines;
}

// Keys of a player who wanders, buys, fights and heals at random, and never presses Escape.
std::string RandomKeys(unsigned seed, std::size_t count) {
    static constexpr char kKeys[] = "1111222333344iennlwscpy \r\r\r0123456789";
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kKeys - 2);
    std::string keys = "y ";
    while (keys.size() < count) keys += kKeys[pick(generator)];
    return keys;
}

struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};

Spread Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return Spread{values[values.size() / 2], values.front(), values.back()};
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Print(const char* what, const Spread& s) {
    std::printf("  %-52s %.0f (%.0f to %.0f)\n", what, s.median, s.least, s.most);
}

// The typical pass's keys in a file of their own, removed again at the end.
class KeysFile {
public:
    KeysFile() {
        char path[] = "/tmp/arenatown-line-bench-XXXXXX";
        const int fd = mkstemp(path);
        const auto size = static_cast<ssize_t>(sizeof kTypicalPass - 1);
        if (fd < 0 || write(fd, kTypicalPass, sizeof kTypicalPass - 1) != size) {
            std::fprintf(stderr, "cannot write the keys' file\n");
            std::exit(1);
        }
        close(fd);
        path_ = path;
    }
    ~KeysFile() { unlink(path_.c_str()); }
    KeysFile(const KeysFile&) = delete;
    KeysFile& operator=(const KeysFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The do-nothing start built next to this benchmark, if it is there.
std::string FloorNextTo(const char* self) {
    std::string path = self;
    const std::size_t slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "arenatown_line_floor";
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [--against PATH] [--floor PATH] [--rounds N] [--games N]\n",
                     argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    std::string against;
    std::string floor = FloorNextTo(argv[0]);
    int rounds = 7;
    int games = 200;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        if (option == "--games") games = std::max(1, std::atoi(argv[i + 1]));
        if (option == "--against") against = argv[i + 1];
        if (option == "--floor") floor = argv[i + 1];
    }

    const KeysFile keys;
    const std::vector<std::string> plainArgs{"--plain", "--seed", "1"};
    std::vector<double> plainGames, againstGames, floorStarts, ratios;
    std::vector<double> jsonSteps;
    for (int round = 0; round < rounds; ++round) {
        // Interleaved game by game, so that every program meets the same load.
        Clock::duration ours{}, theirs{}, least{};
        for (int game = 0; game < games; ++game) {
            ours += Run(program, plainArgs, keys.path());
            if (!against.empty()) theirs += Run(against, plainArgs, keys.path());
            if (!floor.empty()) least += Run(floor, {}, keys.path());
        }
        plainGames.push_back(games / Seconds(ours));
        if (!against.empty()) {
            againstGames.push_back(games / Seconds(theirs));
            ratios.push_back(Seconds(theirs) / Seconds(ours));
        }
        if (!floor.empty()) floorStarts.push_back(games / Seconds(least));

        long steps = 0;
        const auto jsonStart = Clock::now();
        for (unsigned game = 0; game < 5; ++game)
            steps +=
                Lines(program, {"--json", "--seed", std::to_string(game + 1)}, RandomKeys(game + 1, 4000));
        jsonSteps.push_back(static_cast<double>(steps) / Seconds(Clock::now() - jsonStart));
    }
    std::printf("line modes, %d rounds of %d games\n", rounds, games);
    Print("--plain typical pass, whole games a second:", Of(plainGames));
    if (!against.empty()) {
        Print(("  the same, " + against + ":").c_str(), Of(againstGames));
        const Spread ratio = Of(ratios);
        std::printf("  %-52s %.2f (%.2f to %.2f)\n",
                    "  ratio, games a second of PROGRAM over it:", ratio.median, ratio.least, ratio.most);
    }
    if (!floor.empty()) Print("  floor, do-nothing static starts a second:", Of(floorStarts));
    Print("--json random games, lines a second:", Of(jsonSteps));
    return 0;
}
