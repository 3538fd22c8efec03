/*
 * Runs the real program as a child process and collects its output and exit status, and reads and
 * writes files in the tests' source folder. A run sets up the descriptors, forks, feeds the keys
 * through a pipe, waits for the end within the time limit and only then reads the output back, so
 * nothing drains it while the program runs.
 */
#include "run_game.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace arenatown::transcripts {

namespace {

// Generous for a loaded machine: a whole game takes a small fraction of it.
constexpr int kLimitMs = 30'000;

int TemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/arenatown-XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    // The open descriptor keeps the nameless file alive, and it disappears once the last copy is
    // closed.
    if (fd >= 0) unlink(path.c_str());
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    // The child wrote through a copy of this descriptor, which shares its offset, so reading would
    // otherwise start at the end. On a pipe the seek fails without effect.
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

}  // namespace

GameRun RunGame(const std::vector<std::string>& arguments, std::string_view keys,
                std::optional<std::size_t> fileSizeLimit) {
    // A program that ends before reading every key must not end the test too.
    std::signal(SIGPIPE, SIG_IGN);
    GameRun run;
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) return run;
    // Under a file size limit the output goes to pipes, which it does not
    // cover: a plain transcript fits in their buffers.
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    if (fileSizeLimit && (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)) return run;
    const int out = fileSizeLimit ? outPipe[1] : TemporaryFile();
    const int err = fileSizeLimit ? errPipe[1] : TemporaryFile();
    std::vector<std::string> words = {ARENATOWN_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // The copies made by dup2 lose close-on-exec, while the originals close at execv. A write
        // end of the input left open in the child would keep it from ever seeing the end of its
        // keys.
        dup2(input[0], STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (fileSizeLimit) {
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        // Unlike exit, this does not flush the test's copied buffers or run its exit handlers.
        _exit(127);
    }
    close(input[0]);
    if (fileSizeLimit) {
        // ReadAll meets the end of a pipe only when no write end is open, this process's included.
        close(out);
        close(err);
    }
    for (std::size_t at = 0; at < keys.size();) {
        const ssize_t written = write(input[1], keys.data() + at, keys.size() - at);
        if (written <= 0) break;
        at += static_cast<std::size_t>(written);
    }
    close(input[1]);

    // A pidfd becomes readable when the process ends, which gives the wait a timeout; waitpid
    // still has to collect the status.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{pidfd, POLLIN, 0};
    run.finished = pidfd >= 0 && poll(&ended, 1, kLimitMs) == 1;
    if (pidfd >= 0) close(pidfd);
    if (!run.finished) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A run killed at the limit gives 128 + 9 = 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (fileSizeLimit) {
        run.out = ReadAll(outPipe[0]);
        run.err = ReadAll(errPipe[0]);
        close(outPipe[0]);
        close(errPipe[0]);
        return run;
    }
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    close(out);
    close(err);
    return run;
}

std::string SourceFile(const std::string& relativePath) {
    std::ifstream file(std::string(ARENATOWN_TRANSCRIPTS_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteSourceFile(const std::string& relativePath, const std::string& contents) {
    std::ofstream file(std::string(ARENATOWN_TRANSCRIPTS_DIR) + "/" + relativePath, std::ios::binary);
    file << contents;
}

}  // namespace arenatown::transcripts
