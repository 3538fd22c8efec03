#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arenatown::pty {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Size {
    int rows = 25;
    int columns = 80;
};

struct Options {
    std::string program;
    std::vector<std::string> arguments;
    Size size;
    std::string term = "xterm-256color";
    // Variables set (a value) or removed (no value) in the child's environment,
    // on top of the cleaned-up environment of the test.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Starts the child with SIGHUP ignored, as nohup does.
    bool ignoreHangUp = false;
    // Further signals the child starts with ignored.
    std::vector<int> ignoredSignals;
    // Standard descriptors the child starts without (as `0<&-` in a shell).
    std::vector<int> closedDescriptors;
    // Runs the program as a shell runs a job: in a process group of its own
    // in the foreground of a session whose leader waits for it, so that the
    // group is not orphaned and the stop signals really stop it.
    bool asJob = false;
    // Starts the program with posix_spawn, which does not copy this process's
    // memory: the start then costs the same whatever the driver holds, as an
    // outside timer would see it (the benchmark). Not with asJob or ignored signals.
    bool spawn = false;
};

struct Color {
    bool isDefault = false;
    int index = -1;                        // the palette index the program chose, -1 for a direct RGB colour
    uint8_t red = 0, green = 0, blue = 0;  // what that colour shows as
};

struct Cell {
    std::string text;  // UTF-8, a blank for an empty cell
    Color foreground;
    Color background;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

struct Position {
    int row = 1;  // 1-based, as the game counts
    int column = 1;
};

// The real program in a pseudo-terminal of its own, its output fed into a
// terminal emulator of the same size, so a test reads what a user would see.
// The session kills and reaps the child it started, and nothing else.
class Session {
public:
    explicit Session(const Options& options);  // throws std::runtime_error
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The program's process (under asJob not the session leader that waits for it).
    pid_t pid() const;

    // Writes bytes to the program as the terminal's keyboard would, reading its
    // output while the terminal has no room for more input.
    void Send(std::string_view bytes);
    // Reads output until `done` holds or `timeout` passes; returns whether it holds.
    bool WaitUntil(const std::function<bool()>& done, Clock::duration timeout = 5s);
    // Reads output until none has arrived for `quiet`, or `timeout` passes.
    void WaitQuiet(Clock::duration quiet, Clock::duration timeout = 5s);
    // Waits for the program to end; returns the status as a shell reports it
    // (128 + the signal for a program killed by a signal), or nothing on timeout.
    std::optional<int> WaitExit(Clock::duration timeout = 5s);
    // The signal that ended the program, once it has ended by one (not under asJob).
    std::optional<int> EndingSignal() const;
    bool Running();

    // Changes the window size on the master (the kernel sends SIGWINCH) and the emulator's.
    void Resize(Size size);
    // Closes the terminal's master side: the program's input ends and the terminal hangs up.
    void CloseMaster();
    void Signal(int signal);

    // The slave's settings now, read on a descriptor the session keeps open, and before start.
    termios Settings() const;
    const termios& SettingsAtStart() const;
    // Sets the slave's settings, as another program on the terminal would.
    void ChangeSettings(const termios& settings);

    // The emulated screen.
    Size size() const;
    std::string RowText(int row) const;  // the whole row, blanks included
    std::string Row(int row) const;      // trailing blanks removed
    Cell At(int row, int column) const;
    Position CursorPosition() const;
    bool CursorVisible() const;
    // How the cursor looks, as the program set it: blinking, and its shape
    // (libvterm's VTERM_PROP_CURSORSHAPE numbers).
    bool CursorBlink() const;
    int CursorShape() const;
    bool AlternateScreen() const;
    // Whether text written now would come in the terminal's default colours.
    bool PenInDefaultColours() const;
    int Bells() const;
    // Lines that scrolled off the top of the normal screen, oldest first.
    const std::vector<std::string>& Scrollback() const;
    // Every row, for failure messages.
    std::string Dump() const;

    // Every byte the program wrote, as it came.
    const std::string& Transcript() const;

    // Output statistics, for the benchmark.
    Clock::time_point Started() const;
    // Bytes typed that the program has not read yet.
    int InputPending() const;
    // Bytes the program has read from any file so far (rchar of /proc/<pid>/io).
    std::optional<uint64_t> ProgramReadBytes() const;
    uint64_t BytesRead() const;
    Clock::time_point LastOutput() const;
    // Reads whatever output arrives until `deadline`; returns the number of bytes.
    size_t ReadUntil(Clock::time_point deadline);

    struct Emulator;

private:
    size_t ReadAvailable();
    void Reap(int waitStatus);
    void Spawn(const Options& options, const std::string& slavePath, char* const* argv, char* const* envp);

    std::unique_ptr<Emulator> emulator_;
    int master_ = -1;
    int slave_ = -1;
    int pidfd_ = -1;
    pid_t pid_ = -1;      // the child we forked and reap
    pid_t program_ = -1;  // the program itself
    std::optional<int> status_;
    std::optional<int> endingSignal_;
    termios settingsAtStart_{};
    Clock::time_point started_{};
};

// Compares two terminal settings field by field; empty when they are equal.
std::string SettingsDifference(const termios& before, const termios& after);

// "default", or the palette index and the colour it shows, for failure messages.
std::string Describe(const Color& color);

// Shorthands for the tests.
bool IsBlue(const Color& color);
bool IsLightGrey(const Color& color);

}  // namespace arenatown::pty
