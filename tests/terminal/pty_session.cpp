/*
 * Runs a program on a pseudo-terminal and plays the terminal for it: bytes written to the master
 * side are its keys, and its output feeds a libvterm screen that the query methods read. The child
 * starts by fork, by posix_spawn, or as a job below a session leader; then `pid_` is the leader to
 * wait for and `program_` the job to signal. No thread reads in the background, so the screen
 * advances only in calls that reach `ReadAvailable`, chiefly the waits. `Running` collects the
 * child's end and `status_` keeps it.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "vterm_cells.h"

extern char** environ;

namespace arenatown::pty {

namespace {

// Checked before each append, so the transcript can pass this by at most one read less a byte:
// 1,048,576 + 8,191. Later output still reaches the screen and the byte count.
constexpr size_t kTranscriptLimit = 1 << 20;

// `errno` must still hold the failed call's error when this runs.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Variables that would change how the program or its curses library sees the
// terminal; a test that cares sets them itself.
constexpr const char* kCleared[] = {
    "TERM",           "LINES",   "COLUMNS",    "ESCDELAY", "TERMINFO", "TERMINFO_DIRS",       "TERMCAP",
    "SSH_CONNECTION", "SSH_TTY", "SSH_CLIENT", "TMUX",     "STY",      "NCURSES_NO_UTF8_ACS", "COLORTERM",
    "NO_COLOR"};

// Copies the harness's environment without the cleared names and without those the test sets
// itself, then appends the test's values. An entry whose value is empty (nullopt) is dropped and
// not put back, which is how a test unsets a variable.
std::vector<std::string> ChildEnvironment(const Options& options) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool drop = false;
        for (const char* cleared : kCleared) drop = drop || name == cleared;
        for (const auto& [key, value] : options.environment) drop = drop || name == key;
        if (!drop) result.emplace_back(text);
    }
    result.push_back("TERM=" + options.term);
    for (const auto& [key, value] : options.environment)
        if (value) result.push_back(key + "=" + *value);
    return result;
}

}  // namespace

// The terminal's side of the session. libvterm keeps `this` as its callback argument, so the
// object must stay at one address; the session holds it by unique_ptr.
struct Session::Emulator {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    // Borrowed from the session, which sets it after construction and puts it back to -1 in
    // `CloseMaster`. While it is -1, answers to queries are dropped.
    int master = -1;
    bool cursorVisible = true;
    bool cursorBlink = false;
    int cursorShape = 0;
    bool alternateScreen = false;
    int bells = 0;
    std::vector<std::string> scrollback;
    std::string transcript;
    uint64_t bytesRead = 0;
    Clock::time_point lastOutput = Clock::now();

    static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<Emulator*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = value->boolean;
        if (prop == VTERM_PROP_ALTSCREEN) self->alternateScreen = value->boolean;
        if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlink = value->boolean;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = value->number;
        return 1;
    }
    static int Bell(void* user) {
        ++static_cast<Emulator*>(user)->bells;
        return 1;
    }
    // libvterm calls this for a line that scrolls off the top, so `scrollback` runs from the
    // oldest line to the newest.
    static int PushLine(int columns, const VTermScreenCell* cells, void* user) {
        static_cast<Emulator*>(user)->scrollback.push_back(CellsText(columns, cells));
        return 1;
    }
    // Answers to the program's queries go back to it, as a real terminal's would.
    static void Output(const char* bytes, size_t length, void* user) {
        const int master = static_cast<Emulator*>(user)->master;
        while (length > 0 && master >= 0) {
            const ssize_t n = write(master, bytes, length);
            // The master is non-blocking: when it takes no more, the rest of the answer is
            // dropped, because waiting here would stall `ReadAvailable`, which runs this callback
            // from inside `vterm_input_write`.
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                return;
            }
            bytes += n;
            length -= static_cast<size_t>(n);
        }
    }

    Emulator(Size size) {
        vt = vterm_new(size.rows, size.columns);
        vterm_set_utf8(vt, 1);
        vterm_output_set_callback(vt, &Output, this);
        screen = vterm_obtain_screen(vt);
        // Static because libvterm stores the pointer and does not copy the table.
        static const VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks c{};
            c.settermprop = &SetTermProp;
            c.bell = &Bell;
            c.sb_pushline = &PushLine;
            return c;
        }();
        vterm_screen_set_callbacks(screen, &callbacks, this);
        // Without this libvterm has no second buffer and refuses the program's switch to the
        // alternate screen.
        vterm_screen_enable_altscreen(screen, 1);
        // Comes after the callbacks are set, so the cursor properties that the reset reports reach
        // the fields above.
        vterm_screen_reset(screen, 1);
    }
    // Frees the screen too, which belongs to `vt`.
    ~Emulator() { vterm_free(vt); }
};

Session::Session(const Options& options) {
    // O_NOCTTY keeps the harness from taking this terminal as its own. O_CLOEXEC keeps the
    // descriptor out of the program, which gets only the copies made for its standard streams.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) Fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("grantpt");
    const char* slaveName = ptsname(master_);
    if (slaveName == nullptr) Fail("ptsname");
    // `ptsname` returns a static buffer that a later call may overwrite, so the path is copied.
    const std::string slavePath = slaveName;
    slave_ = open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) Fail("open slave");
    winsize window{};
    window.ws_row = static_cast<unsigned short>(options.size.rows);
    window.ws_col = static_cast<unsigned short>(options.size.columns);
    // Set before the child starts, so that the first size it asks for is already the right one.
    if (ioctl(master_, TIOCSWINSZ, &window) != 0) Fail("TIOCSWINSZ");
    // Taken before the program can change anything; this is what later settings are compared with.
    if (tcgetattr(slave_, &settingsAtStart_) != 0) Fail("tcgetattr");
    // `ReadAvailable` reads until nothing is left, and `Send` reads output when the terminal is
    // full; on a blocking master both would hang.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    emulator_ = std::make_unique<Emulator>(options.size);
    emulator_->master = master_;

    // Everything the child needs is built before fork: after it only
    // async-signal-safe calls are made.
    const std::vector<std::string> environment = ChildEnvironment(options);
    // `envp` and `argv` point into the strings of `environment` and `words`, which must stay alive
    // and unchanged until the child has started.
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<std::string> words = {options.program};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pidPipe[2] = {-1, -1};
    if (options.asJob && pipe2(pidPipe, O_CLOEXEC) != 0) Fail("pipe");

    if (options.spawn) {
        Spawn(options, slavePath, argv.data(), envp.data());
        return;
    }

    started_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0) Fail("fork");
    if (pid_ == 0) {
        // Must come before TIOCSCTTY, which only a session leader without a controlling terminal
        // may use.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        // A blocked mask and ignored signals survive exec, so whatever the harness inherited or
        // set is undone here.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s : {SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD, SIGTTOU})
            signal(s, SIG_DFL);
        signal(SIGHUP, options.ignoreHangUp ? SIG_IGN : SIG_DFL);
        // Last of the dispositions, so that a test's choice wins over the defaults above.
        for (int s : options.ignoredSignals) signal(s, SIG_IGN);
        if (options.asJob) {
            // The session leader hands the terminal to the job, as a shell does.
            signal(SIGTTOU, SIG_IGN);
            // The leader has to outlive a hang-up of the terminal, or nobody would reap the job
            // and pass its status on.
            signal(SIGHUP, SIG_IGN);
            const pid_t job = fork();
            if (job == 0) {
                // Parent and child both set the group and hand over the terminal, so the order in
                // which they run after the fork does not matter. SIGTTOU is still ignored here,
                // because `tcsetpgrp` from a background group would otherwise stop the caller.
                setpgid(0, 0);
                tcsetpgrp(slave_, getpid());
                signal(SIGTTOU, SIG_DFL);
                signal(SIGHUP, options.ignoreHangUp ? SIG_IGN : SIG_DFL);
            } else {
                if (job < 0) _exit(127);
                setpgid(job, job);
                tcsetpgrp(slave_, job);
                // Tells the harness the job's pid, which it cannot learn from its own fork.
                const ssize_t ignored = write(pidPipe[1], &job, sizeof job);
                (void)ignored;
                int waitStatus = 0;
                while (waitpid(job, &waitStatus, 0) < 0 && errno == EINTR) {
                }
                // The leader always exits normally: a job killed by SIGTERM makes it exit with
                // 143. `status_` is then 143, but `EndingSignal` stays empty.
                _exit(WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus));
            }
        }
        // `dup2` clears close-on-exec on the copies, so these three survive the exec while
        // `slave_` itself does not.
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        dup2(slave_, STDERR_FILENO);
        // After the `dup2` calls, which would open the standard descriptors again.
        for (int fd : options.closedDescriptors) close(fd);
        execve(argv[0], argv.data(), envp.data());
        // 127 is what a shell reports for a command it cannot run. `_exit` skips the harness's
        // exit handlers and buffers, which the fork copied.
        _exit(127);
    }
    program_ = pid_;
    if (options.asJob) {
        // With the harness's own write end open, the read below would never see end of file if the
        // leader died without writing.
        close(pidPipe[1]);
        pid_t job = -1;
        ssize_t n;
        while ((n = read(pidPipe[0], &job, sizeof job)) < 0 && errno == EINTR) {
        }
        close(pidPipe[0]);
        if (n != sizeof job) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            Fail("starting the job");
        }
        program_ = job;
    }
    // Refers to the process that is waited for, the leader in the case of a job. If the kernel
    // lacks the call this is -1, and `ReadUntil` polls on a short beat instead.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

// The child opens the terminal by name after setsid, which makes it the
// session's controlling terminal; every signal starts at its default, unblocked.
void Session::Spawn(const Options& options, const std::string& slavePath, char* const* argv,
                    char* const* envp) {
    // These options need steps between fork and exec that the attributes and file actions below do
    // not carry out.
    if (options.asJob || options.ignoreHangUp || !options.ignoredSignals.empty())
        throw std::logic_error("spawn is for a plain start only");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // No O_NOCTTY here, unlike in the constructor: with it the open would not give the new session
    // its controlling terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slavePath.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the default set given above take effect only through these flags.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    started_ = Clock::now();
    const int error = posix_spawn(&pid_, argv[0], &actions, &attributes, argv, envp);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // `posix_spawn` returns its error and need not set `errno`, which `Fail` reads. After a
    // failure the pid it stored has no meaning.
    if (error != 0) {
        pid_ = -1;
        errno = error;
        Fail("posix_spawn");
    }
    program_ = pid_;
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

Session::~Session() {
    // Once `status_` is set the child has been reaped and its pid may belong to another process,
    // so nothing is killed.
    if (!status_ && pid_ > 0) {
        // The program's own process group, then (for a job) the session leader,
        // which reaps the program first so that it is not left to init.
        kill(-program_, SIGKILL);
        kill(program_, SIGKILL);
        const auto deadline = Clock::now() + 1s;
        bool reaped = false;
        int waitStatus = 0;
        // Only for a job: gives the leader up to a second to reap it and exit. In a plain start
        // `program_` equals `pid_`, and the blocking wait below does the work.
        while (program_ != pid_ && !reaped && Clock::now() < deadline) {
            reaped = waitpid(pid_, &waitStatus, WNOHANG) == pid_;
            if (!reaped) poll(nullptr, 0, 1);
        }
        if (!reaped) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            while (waitpid(pid_, &waitStatus, 0) < 0 && errno == EINTR) {
            }
        }
    }
    if (pidfd_ >= 0) close(pidfd_);
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

pid_t Session::pid() const { return program_; }

// Returns when the terminal has taken all the bytes, which does not mean that the program has read
// them. Throws on any other failure, as after `CloseMaster`.
void Session::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // The program may be blocked writing to us: read its output meanwhile.
            pollfd out{master_, POLLOUT | POLLIN, 0};
            poll(&out, 1, 100);
            if (out.revents & POLLIN) ReadAvailable();
            continue;
        }
        if (n <= 0) Fail("write to the terminal");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Takes what is there now without waiting and returns the number of bytes. The emulator's
// callbacks run inside this call, so screen, bells and scrollback are up to date when it returns.
size_t Session::ReadAvailable() {
    size_t total = 0;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<size_t>(n);
        emulator_->bytesRead += static_cast<uint64_t>(n);
        if (emulator_->transcript.size() < kTranscriptLimit)
            emulator_->transcript.append(buffer, static_cast<size_t>(n));
        emulator_->lastOutput = Clock::now();
        vterm_input_write(emulator_->vt, buffer, static_cast<size_t>(n));
    }
    return total;
}

// A normal exit keeps its own status; a death by SIGABRT (6) gives 134 and sets `endingSignal_` as
// well.
void Session::Reap(int waitStatus) {
    if (WIFEXITED(waitStatus)) status_ = WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) {
        status_ = 128 + WTERMSIG(waitStatus);
        endingSignal_ = WTERMSIG(waitStatus);
    }
}

std::optional<int> Session::EndingSignal() const { return endingSignal_; }

// Reaps the child at the first call after its end; later calls answer from `status_` and never
// wait on the old pid again. A stopped program still counts as running.
bool Session::Running() {
    if (status_) return false;
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) Reap(waitStatus);
    return !status_;
}

// Waits for output until `deadline` and returns the bytes read. It comes back at the first output,
// so callers loop; 0 means that the time ran out, the child ended with nothing more to read, or
// the terminal hung up.
size_t Session::ReadUntil(Clock::time_point deadline) {
    size_t total = ReadAvailable();
    while (total == 0) {
        const auto now = Clock::now();
        if (now >= deadline) return total;
        const bool running = Running();
        // Ended meanwhile: whatever it wrote is already there to read.
        if (!running) return total + ReadAvailable();
        auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
        // Without a pidfd the child's end is noticed on a short beat instead.
        if (running && pidfd_ < 0) wait = std::min<std::chrono::nanoseconds>(wait, 10ms);
        // Split for `ppoll`: 1.5 s becomes 1 second and 500,000,000 nanoseconds.
        const timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                               static_cast<long>(wait.count() % 1000000000)};
        pollfd fds[2] = {{master_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
        // The second entry counts only with a valid pidfd, which becomes readable when the child
        // ends and so wakes the poll.
        const int ready = ppoll(fds, running && pidfd_ >= 0 ? 2 : 1, &timeout, nullptr);
        if (ready < 0 && errno != EINTR) Fail("poll");
        if (fds[0].revents & POLLIN) return total + ReadAvailable();
        if (running && !Running()) return total + ReadAvailable();
        if (fds[0].revents & (POLLHUP | POLLERR)) return total;
    }
    return total;
}

// Tests `done` at least once, even with a zero timeout, and once more after the last output of a
// program that has ended.
bool Session::WaitUntil(const std::function<bool()>& done, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    ReadAvailable();
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        if (!Running()) {
            ReadAvailable();
            return done();
        }
        // A beat, for conditions that no output announces (a process that stopped).
        ReadUntil(std::min(deadline, Clock::now() + 10ms));
    }
}

// Any output starts a new quiet period: with 50 ms asked and output at 30 ms, the earliest return
// is at 80 ms. It also returns at `timeout`, without telling the two apart.
void Session::WaitQuiet(Clock::duration quiet, Clock::duration timeout) {
    const auto end = Clock::now() + timeout;
    ReadAvailable();
    while (Clock::now() < end) {
        const auto quietEnd = std::min(end, Clock::now() + quiet);
        if (ReadUntil(quietEnd) == 0 && Clock::now() >= quietEnd) return;
    }
}

// Keeps reading while it waits, since a program blocked on a full terminal would never reach its
// exit. Returns nullopt if it is still running at the deadline.
std::optional<int> Session::WaitExit(Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        if (Clock::now() >= deadline) return std::nullopt;
        ReadUntil(deadline);
    }
    ReadAvailable();
    return status_;
}

void Session::Resize(Size size) {
    winsize window{};
    window.ws_row = static_cast<unsigned short>(size.rows);
    window.ws_col = static_cast<unsigned short>(size.columns);
    // The emulator changes first: the ioctl sends SIGWINCH, and the redraw it causes must land on
    // a screen of the new size.
    vterm_set_size(emulator_->vt, size.rows, size.columns);
    if (ioctl(master_, TIOCSWINSZ, &window) != 0) Fail("TIOCSWINSZ");
}

// Hangs up the terminal, as closing its window would. Output already written is read first,
// because it is lost with the master.
void Session::CloseMaster() {
    if (master_ < 0) return;
    ReadAvailable();
    close(master_);
    master_ = -1;
    // The descriptor's number may be reused, and `Output` must not write to whatever gets it.
    emulator_->master = -1;
}

// Goes to the program alone, not to its group or to a job's session leader.
void Session::Signal(int signal) { kill(program_, signal); }

termios Session::Settings() const {
    termios now{};
    if (tcgetattr(slave_, &now) != 0) Fail("tcgetattr");
    return now;
}

const termios& Session::SettingsAtStart() const { return settingsAtStart_; }

void Session::ChangeSettings(const termios& settings) {
    // TCSANOW applies the change at once, without waiting for output to drain or discarding input.
    if (tcsetattr(slave_, TCSANOW, &settings) != 0) Fail("tcsetattr");
}

Size Session::size() const {
    Size result;
    vterm_get_size(emulator_->vt, &result.rows, &result.columns);
    return result;
}

// The full width, trailing blanks included; rows and columns count from 1.
std::string Session::RowText(int row) const {
    std::string text;
    const int columns = size().columns;
    for (int column = 1; column <= columns; ++column) text += At(row, column).text;
    return text;
}

std::string Session::Row(int row) const {
    std::string text = RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

Cell Session::At(int row, int column) const { return ReadCell(emulator_->screen, row, column); }

Position Session::CursorPosition() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &pos);
    // libvterm counts from 0, the tests from 1.
    return Position{pos.row + 1, pos.col + 1};
}

bool Session::CursorVisible() const { return emulator_->cursorVisible; }
bool Session::CursorBlink() const { return emulator_->cursorBlink; }
int Session::CursorShape() const { return emulator_->cursorShape; }
// The pen is what the next character would be written with, not the colour of any cell on the
// screen.
bool Session::PenInDefaultColours() const {
    const VTermState* state = vterm_obtain_state(emulator_->vt);
    VTermValue foreground{}, background{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
    return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) && VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}

bool Session::AlternateScreen() const { return emulator_->alternateScreen; }
int Session::Bells() const { return emulator_->bells; }
const std::vector<std::string>& Session::Scrollback() const { return emulator_->scrollback; }
Clock::time_point Session::Started() const { return started_; }

// Bytes sent that the program has not read yet; a failed query also gives 0.
int Session::InputPending() const {
    int pending = 0;
    return ioctl(slave_, FIONREAD, &pending) == 0 ? pending : 0;
}

// `rchar` counts what the process has read from any file, not only the terminal, so only a
// difference between two calls is telling. Returns nullopt if the entry cannot be read, as after
// the process is gone.
std::optional<uint64_t> Session::ProgramReadBytes() const {
    std::ifstream io("/proc/" + std::to_string(program_) + "/io");
    std::string line;
    while (std::getline(io, line))
        if (line.rfind("rchar:", 0) == 0) return std::stoull(line.substr(6));
    return std::nullopt;
}

const std::string& Session::Transcript() const { return emulator_->transcript; }
uint64_t Session::BytesRead() const { return emulator_->bytesRead; }
Clock::time_point Session::LastOutput() const { return emulator_->lastOutput; }

std::string Session::Dump() const {
    std::ostringstream out;
    const Size s = size();
    const Position cursor = CursorPosition();
    out << "screen " << s.columns << "x" << s.rows << ", cursor at row " << cursor.row << " column "
        << cursor.column << (CursorVisible() ? " (visible)" : " (hidden)") << "\n";
    for (int row = 1; row <= s.rows; ++row) out << (row < 10 ? " " : "") << row << "|" << Row(row) << "\n";
    return out.str();
}

// Empty when flags and control characters agree. Flags are in octal: with ICANON (02) and ECHO
// (010) set and ECHO then cleared, it says "c_lflag 012 became 02; ".
std::string SettingsDifference(const termios& before, const termios& after) {
    std::ostringstream out;
    auto field = [&](const char* name, tcflag_t a, tcflag_t b) {
        if (a != b) out << name << " 0" << std::oct << a << " became 0" << b << std::dec << "; ";
    };
    field("c_iflag", before.c_iflag, after.c_iflag);
    field("c_oflag", before.c_oflag, after.c_oflag);
    field("c_cflag", before.c_cflag, after.c_cflag);
    field("c_lflag", before.c_lflag, after.c_lflag);
    for (int i = 0; i < NCCS; ++i)
        if (before.c_cc[i] != after.c_cc[i])
            out << "c_cc[" << i << "] " << int(before.c_cc[i]) << " became " << int(after.c_cc[i]) << "; ";
    return out.str();
}

std::string Describe(const Color& color) {
    if (color.isDefault) return "default";
    return "index " + std::to_string(color.index) + " rgb(" + std::to_string(color.red) + "," +
           std::to_string(color.green) + "," + std::to_string(color.blue) + ")";
}

// Accepts a range, not one palette's value: (0,0,170) is blue, (85,85,255) is not.
bool IsBlue(const Color& color) {
    return !color.isDefault && color.red < 64 && color.green < 64 && color.blue >= 128;
}

// Nearly equal parts within bounds: (170,170,170) passes, while white at 255 and dark grey at 85
// fall outside 150 to 235.
bool IsLightGrey(const Color& color) {
    const int r = color.red, g = color.green, b = color.blue;
    return !color.isDefault && std::abs(r - g) < 16 && std::abs(g - b) < 16 && r >= 150 && r <= 235;
}

}  // namespace arenatown::pty
