#include "terminals/lines/line_input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/terminal.h"
#include "terminals/shared/signal_actions.h"

namespace arenatown {

namespace {

// What the signal handlers share with the program: they only set a flag and
// wake the waiting loop, which does the work.
volatile std::sig_atomic_t gExitSignal = 0;
int gWakeWrite = -1;

// The crash path puts the terminal back with one async-signal-safe call.
volatile std::sig_atomic_t gRestoreArmed = 0;
termios gSavedTermios{};

constexpr int kExitSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGQUIT};

SignalActions gActions;

void OnExitSignal(int signal) {
    const int savedErrno = errno;
    gExitSignal = signal;
    if (gWakeWrite >= 0) {
        const char byte = 0;
        const ssize_t ignored = write(gWakeWrite, &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

void OnFatalSignal(int signal) {
    if (gRestoreArmed) {
        gRestoreArmed = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
    }
    // SA_RESETHAND has put back the default action and SA_NODEFER lets it run now.
    raise(signal);
}

void InstallHandlers() {
    for (int signal : kExitSignals) gActions.Install(signal, OnExitSignal, SA_RESTART, signal != SIGTERM);
    for (int signal : kFatalSignals)
        gActions.Install(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER, false);
    // A reader that goes away shows as a failed write, which ends the game.
    gActions.Install(SIGPIPE, SIG_IGN, 0, false);
}

void RemoveHandlers() { gActions.RestoreAll(); }

// Keys one by one as they are pressed, unseen; Ctrl+C a key like any other.
// Output processing stays, so that a newline still starts a new line.
termios RawSettings(termios settings) {
    settings.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return settings;
}

}  // namespace

std::unique_ptr<LineInput> LineInput::Open(std::string& error) {
    std::unique_ptr<LineInput> input(new LineInput());
    input->terminal_ = isatty(STDIN_FILENO) == 1;
    if (input->terminal_ && tcgetattr(STDIN_FILENO, &input->saved_) != 0) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }
    input->wakeRead_ = wake[0];
    gWakeWrite = wake[1];
    gExitSignal = 0;
    InstallHandlers();
    if (input->terminal_) {
        gSavedTermios = input->saved_;
        const termios raw = RawSettings(input->saved_);
        if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
            error = "arenatown cannot set up its terminal for reading keys.";
            return nullptr;
        }
        input->raw_ = true;
        gRestoreArmed = 1;
    }
    return input;
}

LineInput::~LineInput() {
    if (raw_) {
        gRestoreArmed = 0;
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
    }
    RemoveHandlers();
    if (gWakeWrite >= 0) close(gWakeWrite);
    gWakeWrite = -1;
    if (wakeRead_ >= 0) close(wakeRead_);
}

void LineInput::ThrowOnSignal() {
    if (gExitSignal != 0) throw ProgramExit{128 + gExitSignal};
}

LineInput::Ready LineInput::Wait(std::optional<Millis> timeout) {
    SystemClock clock;
    const std::optional<Millis> deadline =
        timeout ? std::optional<Millis>(clock.Now() + *timeout) : std::nullopt;
    for (;;) {
        ThrowOnSignal();
        int wait = -1;
        if (deadline) {
            const Millis left = *deadline - clock.Now();
            if (left <= 0) return Ready::Timeout;
            wait = left > 1'000'000 ? 1'000'000 : static_cast<int>(left);
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = poll(fds, 2, wait);
        if (ready < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return Ready::Input;  // the read that follows finds out what is wrong
        }
        if (ready == 0) continue;
        if (fds[1].revents != 0) {
            char drain[64];
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
            continue;
        }
        if (fds[0].revents != 0) return Ready::Input;
    }
}

LineInput::Got LineInput::Read(std::string& bytes, std::size_t most) {
    while (most > 0) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, 0) <= 0 || fd.revents == 0) return Got::Everything;
        char buffer[4096];
        const ssize_t got = read(STDIN_FILENO, buffer, std::min(most, sizeof buffer));
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
            most -= static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Got::Everything;
        // Readable and nothing there: the end of a pipe or file, or a terminal hung up.
        return Got::End;
    }
    return Got::Limit;
}

}  // namespace arenatown
