// The line modes' speed: whole scripted games a second with --plain (the
// process's start included, as a script pays it; keys from a file), and JSON
// lines a second of long random games with --json (keys through a pipe, as a
// bot sends them). Medians over rounds, with the least and the most.
//
//   arenatown_line_bench PROGRAM [--rounds N] [--games N]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Colour, the armory, the equip menus, a fight, the hospital and Escape.
constexpr char kTypicalPass[] = "y 113\r14\ren2n211111121117\r\x1b";

// Runs `program args` with `keys` on its standard input, read from a file
// as a script usually is, and its output to a file.
void Run(const char* program, const std::vector<std::string>& args, const std::string& keys) {
    char inPath[] = "/tmp/arenatown-bench-XXXXXX";
    const int in = mkstemp(inPath);
    unlink(inPath);
    if (in < 0 || write(in, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return;
    lseek(in, 0, SEEK_SET);
    char outPath[] = "/tmp/arenatown-bench-XXXXXX";
    const int out = mkstemp(outPath);
    unlink(outPath);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(in);
    close(out);
}

long Lines(const char* program, const std::vector<std::string>& args, const std::string& keys) {
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(input[0]);
        close(input[1]);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    // The keys go in from a child of ours, so that neither pipe fills up and blocks.
    const pid_t writer = fork();
    if (writer == 0) {
        close(output[0]);
        for (std::size_t at = 0; at < keys.size();) {
            const ssize_t written = write(input[1], keys.data() + at, keys.size() - at);
            if (written <= 0) break;
            at += static_cast<std::size_t>(written);
        }
        _exit(0);
    }
    close(input[1]);
    long lines = 0;
    char buffer[65536];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        lines += std::count(buffer, buffer + got, '\n');
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    waitpid(writer, &status, 0);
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

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [--rounds N] [--games N]\n", argv[0]);
        return 2;
    }
    const char* program = argv[1];
    int rounds = 7;
    int games = 200;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        if (option == "--games") games = std::max(1, std::atoi(argv[i + 1]));
    }

    std::vector<double> plainGames;
    std::vector<double> jsonSteps;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (int game = 0; game < games; ++game) Run(program, {"--plain", "--seed", "1"}, kTypicalPass);
        plainGames.push_back(games / Seconds(Clock::now() - start));

        long steps = 0;
        const auto jsonStart = Clock::now();
        for (unsigned game = 0; game < 5; ++game)
            steps +=
                Lines(program, {"--json", "--seed", std::to_string(game + 1)}, RandomKeys(game + 1, 4000));
        jsonSteps.push_back(static_cast<double>(steps) / Seconds(Clock::now() - jsonStart));
    }
    const Spread plain = Of(plainGames);
    const Spread json = Of(jsonSteps);
    std::printf("line modes, %d rounds\n", rounds);
    std::printf("  --plain typical pass, whole games a second: %.0f (%.0f to %.0f)\n", plain.median,
                plain.least, plain.most);
    std::printf("  --json random games, lines a second:        %.0f (%.0f to %.0f)\n", json.median,
                json.least, json.most);
    return 0;
}
