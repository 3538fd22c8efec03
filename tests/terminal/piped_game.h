#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arenatown::pty {

// The real program with its standard input and output on pipes, as a script
// runs it; standard error goes to /dev/null. The harness kills and reaps the
// child it started, and nothing else.
class PipedGame {
public:
    using Clock = std::chrono::steady_clock;

    // `closed`: standard descriptors the program starts without.
    explicit PipedGame(std::vector<std::string> arguments, std::vector<int> closed = {});
    ~PipedGame();
    PipedGame(const PipedGame&) = delete;
    PipedGame& operator=(const PipedGame&) = delete;

    pid_t pid() const { return pid_; }
    void Send(std::string_view bytes);
    // Ends the program's input, as the end of a script.
    void CloseInput();
    void Signal(int signal);
    // Reads output until it holds `text`, or `timeout` passes.
    bool WaitFor(std::string_view text, Clock::duration timeout = std::chrono::seconds(5));
    // Reads output until the program has read every byte sent and sleeps,
    // waiting for input (or for time to pass).
    bool WaitUntilInputTaken(Clock::duration timeout = std::chrono::seconds(5));
    // Reads nothing until the program waits to write, its output pipe full.
    bool WaitUntilOutputFull(Clock::duration timeout = std::chrono::seconds(5));

    struct End {
        int status = 0;             // as a shell reports it: 128 + the signal for a death by one
        std::optional<int> signal;  // the signal that ended it
    };
    // Waits for the program to end, reading its output unless `read` is false.
    std::optional<End> WaitExit(Clock::duration timeout = std::chrono::seconds(5), bool read = true);
    const std::string& Output() const { return output_; }

private:
    void ReadAvailable();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_fd_ = -1;
    std::string output_;
    std::optional<End> end_;
};

}  // namespace arenatown::pty
