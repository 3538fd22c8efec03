#include "piped_game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace arenatown::pty {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PipedGame::PipedGame(std::vector<std::string> arguments, std::vector<int> closed) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) Fail("pipe");
    std::vector<std::string> words = {ARENATOWN_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // A program on pipes leaves the fault signals at their defaults; in a
    // sanitized build the sanitizer's runtime would take them for its
    // reports, and a signal sent to it would end it with a status instead.
    std::vector<std::string> settings;
    for (char** setting = environ; *setting != nullptr; ++setting)
        if (std::strncmp(*setting, "ASAN_OPTIONS=", 13) != 0) settings.emplace_back(*setting);
    const char* asan = std::getenv("ASAN_OPTIONS");
    settings.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                       "handle_segv=0:handle_sigbus=0:handle_sigfpe=0");
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) Fail("fork");
    if (pid_ == 0) {
        setsid();
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        for (int fd : closed) close(fd);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_fd_ = out[0];
    fcntl(output_fd_, F_SETFL, fcntl(output_fd_, F_GETFL) | O_NONBLOCK);
    // A program that never reads its input must not fail the test's writes.
    signal(SIGPIPE, SIG_IGN);
}

PipedGame::~PipedGame() {
    if (!end_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (input_ >= 0) close(input_);
    if (output_fd_ >= 0) close(output_fd_);
}

void PipedGame::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(input_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PipedGame::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

void PipedGame::Signal(int signal) { kill(pid_, signal); }

void PipedGame::ReadAvailable() {
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(output_fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        output_.append(buffer, static_cast<std::size_t>(n));
    }
}

bool PipedGame::WaitFor(std::string_view text, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        ReadAvailable();
        if (output_.find(text) != std::string::npos) return true;
        if (Clock::now() >= deadline) return false;
        pollfd fd{output_fd_, POLLIN, 0};
        poll(&fd, 1, 10);
        if ((fd.revents & POLLHUP) && !(fd.revents & POLLIN)) return output_.find(text) != std::string::npos;
    }
}

bool PipedGame::WaitUntilInputTaken(Clock::duration timeout) {
    const std::string path = "/proc/" + std::to_string(pid_) + "/syscall";
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        ReadAvailable();
        int unread = -1;
        std::ifstream file(path);
        long number = -1;
        if (ioctl(input_, FIONREAD, &unread) == 0 && unread == 0 && file >> number &&
            (number == SYS_poll || number == SYS_ppoll))
            return true;
        poll(nullptr, 0, 5);
    }
    return false;
}

bool PipedGame::WaitUntilOutputFull(Clock::duration timeout) {
    // A pipe fills by its slots as well as by its bytes: a game that wrote
    // in pieces, catching up with its keys now and then, can be held with
    // far fewer bytes waiting than the pipe's size. So the test is the
    // game itself, asleep in a write to its standard output.
    const std::string path = "/proc/" + std::to_string(pid_) + "/syscall";
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        std::ifstream file(path);
        long number = -1;
        std::string descriptor;
        if (file >> number >> descriptor && number == SYS_write && descriptor == "0x1") return true;
        poll(nullptr, 0, 5);
    }
    return false;
}

std::optional<PipedGame::End> PipedGame::WaitExit(Clock::duration timeout, bool read) {
    const auto deadline = Clock::now() + timeout;
    while (!end_) {
        if (read) ReadAvailable();
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            End end;
            if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) {
                end.status = 128 + WTERMSIG(status);
                end.signal = WTERMSIG(status);
            }
            end_ = end;
            break;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        poll(nullptr, 0, 5);
    }
    if (read) ReadAvailable();
    return end_;
}

}  // namespace arenatown::pty
