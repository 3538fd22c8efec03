/*
 * Runs the game with its input on one pseudo-terminal and its output on another, then closes the
 * output's master side while the game waits at the colour question. A key sent afterwards prompts
 * it to go on, and the test expects a prompt exit with the hang-up status. The parent plays the
 * terminal throughout: it reads the screen, types the answer and reaps the child.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "real_game.h"

extern char** environ;

namespace arenatown::pty {
namespace {

struct Terminal {
    int master = -1;
    int slave = -1;
};

Terminal OpenTerminal() {
    Terminal t;
    // Close-on-exec matters here: a master inherited by the game would keep the screen alive after
    // the parent closes its own copy.
    t.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // An early return leaves slave at -1, which the caller's assertions catch.
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) return t;
    t.slave = open(ptsname(t.master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(t.master, TIOCSWINSZ, &size);
    return t;
}

// The keyboard and the screen on two terminals: the screen's can go away
// while the keyboard's stays. Writes then fail, and that is a hang-up too.
TEST(HangUp, AScreenThatIsGoneEndsTheGameAsAHangUp) {
    const Terminal keyboard = OpenTerminal();
    const Terminal screen = OpenTerminal();
    ASSERT_GE(keyboard.slave, 0);
    ASSERT_GE(screen.slave, 0);
    std::vector<std::string> environment;
    // The inherited TERM is dropped so that the one appended below is the sole entry.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string_view(*entry).substr(0, 5) != "TERM=") environment.emplace_back(*entry);
    environment.emplace_back("TERM=xterm-256color");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = ARENATOWN_BINARY;
    char* argv[] = {program.data(), nullptr};

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A process must lead a session before it can take a controlling terminal. Taking the
        // keyboard's means that losing the screen brings no SIGHUP from the kernel.
        setsid();
        ioctl(keyboard.slave, TIOCSCTTY, 0);
        for (int s : {SIGHUP, SIGINT, SIGTERM, SIGPIPE}) signal(s, SIG_DFL);
        dup2(keyboard.slave, STDIN_FILENO);
        dup2(screen.slave, STDOUT_FILENO);
        dup2(screen.slave, STDERR_FILENO);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(keyboard.slave);
    close(screen.slave);

    // The colour question reaches the screen; then the screen goes.
    std::string shown;
    const auto deadline = Clock::now() + kLimit;
    while (shown.find("color?") == std::string::npos && Clock::now() < deadline) {
        pollfd out{screen.master, POLLIN, 0};
        if (poll(&out, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(screen.master, buffer, sizeof buffer);
        if (n > 0) shown.append(buffer, static_cast<size_t>(n));
    }
    // Not an assertion, because returning here would leave the child running.
    EXPECT_NE(shown.find("color?"), std::string::npos) << shown;
    close(screen.master);
    const char answer = 'y';
    EXPECT_EQ(write(keyboard.master, &answer, 1), 1);

    int status = 0;
    bool ended = false;
    while (!ended && Clock::now() < deadline + kLimit) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) poll(nullptr, 0, 5);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(keyboard.master);
    ASSERT_TRUE(ended) << "the game went on drawing on a terminal that is gone";
    // A normal exit with 129 is required; death by SIGHUP itself would not pass.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) << status;
}

}  // namespace
}  // namespace arenatown::pty
