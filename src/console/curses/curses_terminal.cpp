#include "console/curses/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cell_style.h"
#include "console/curses/crash_restore.h"
#include "console/curses/drawing.h"
#include "console/curses/key_input.h"
#include "console/curses/last_screen.h"
#include "console/curses/signals.h"
#include "console/curses/start_failure.h"
#include "console/curses/terminfo.h"
#include "console/curses/write_all.h"
#include "console/key_decoding.h"

// Last: the terminal database header defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace arenatown {

namespace {

// Ends the program the way a hang-up does: the input is gone for good.
constexpr int kInputGoneStatus = 128 + SIGHUP;

// Curses and the signal handlers serve one terminal per process.
std::atomic<bool> gTerminalOpen{false};

// The terminal's size as the kernel has it, or none if it does not say.
std::optional<std::pair<int, int>> KernelSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return std::nullopt;
    return std::pair<int, int>{size.ws_row, size.ws_col};
}

// Curses does not report a failed write, but leaves its errno behind. A
// terminal that has gone away fails writes with EIO, a pipe with EPIPE.
template <typename Draw>
bool DrawAndCheck(Draw draw) {
    errno = 0;
    draw();
    return errno != EIO && errno != EPIPE;
}

// How often a pause looks for keys arriving behind a full queue.
constexpr int kHeldBackSlice = 10;

std::optional<Millis> Earliest(std::optional<Millis> a, std::optional<Millis> b) {
    if (!a) return b;
    if (!b) return a;
    return *a < *b ? a : b;
}

// How the terminal sends characters beyond ASCII, by the locale's character set.
InputEncoding TerminalEncoding() {
    const std::string_view codeset = nl_langinfo(CODESET);
    return codeset == "ISO-8859-1" ? InputEncoding::Latin1 : InputEncoding::Utf8;
}

Millis SteadyNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Millis{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

struct CursesTerminal::State {
    SCREEN* screen = nullptr;
    // This terminal holds the process's one place (gTerminalOpen).
    bool ownsTerminal = false;
    // Curses mode is on and the terminal needs restoring; the restore path
    // clears it first so that it runs once whoever calls it.
    bool started = false;
    // The input has hung up: nothing more is read and the final screen is not written.
    bool gone = false;
    bool hasAlternateScreen = false;

    KeyInput keys;
    Painter painter;
    SignalHandlers signals;

    Screen shown;
    Cursor shownCursor;
    bool presented = false;

    void MatchKernelSize();
    void Resize();
    void Suspend();
    void Continue();
    void HandleSignals();
    LastScreen Last() const;
    void PrepareCrashRestore();
    void Restore();
};

void CursesTerminal::State::MatchKernelSize() {
    const auto size = KernelSize();
    if (size && (size->first != LINES || size->second != COLS)) resize_term(size->first, size->second);
}

void CursesTerminal::State::Resize() {
    MatchKernelSize();
    PrepareCrashRestore();
    // The terminal may have reflowed or cut what it showed: repaint it all.
    erase();
    clearok(curscr, TRUE);
    painter.ForgetNotice();
    const bool written = DrawAndCheck([this] {
        if (presented) {
            painter.Draw(shown, shownCursor);
        } else {
            refresh();
        }
    });
    if (!written) gone = true;
}

void CursesTerminal::State::Suspend() {
    endwin();
    if (painter.CursorStyleSet()) WriteAll(Expand(Capability("Se").c_str()));
    painter.ForgetCursor();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &SavedTermios());
    ArmCrashRestore(false);
    SignalHandlers::StopProcess();
    ArmCrashRestore(true);
    // The first refresh after endwin puts curses mode back.
    Resize();
}

void CursesTerminal::State::Continue() {
    // Stopped from outside: whoever had the terminal meanwhile may have changed its modes and screen.
    reset_prog_mode();
    Resize();
}

void CursesTerminal::State::HandleSignals() {
    if (const int exitSignal = SignalHandlers::ExitSignal(); exitSignal != 0)
        throw ProgramExit{128 + exitSignal};
    if (SignalHandlers::TakeStopRequest()) Suspend();
    if (SignalHandlers::TakeContinued()) Continue();
    if (SignalHandlers::TakeResized()) Resize();
}

LastScreen CursesTerminal::State::Last() const {
    LastScreen last;
    if (presented) last.screen = &shown;
    last.cursor = shownCursor;
    last.depth = painter.Depth();
    last.terminalRows = LINES;
    last.terminalColumns = COLS;
    last.hasAlternateScreen = hasAlternateScreen;
    last.glyphs = &painter.GlyphBytes();
    // Set by this screen's drawing at the latest, which follows.
    last.cursorStyleSet = painter.CursorStyleSet() || (presented && shownCursor.visible);
    return last;
}

void CursesTerminal::State::PrepareCrashRestore() { SetCrashRestore(CrashRestoreBytes(Last())); }

void CursesTerminal::State::Restore() {
    if (!started) return;
    started = false;
    ArmCrashRestore(false);
    if (!gone) curs_set(1);
    endwin();
    // A hung-up terminal drains nothing: waiting for it could only hang.
    tcsetattr(STDIN_FILENO, gone ? TCSANOW : TCSADRAIN, &SavedTermios());
    if (!gone && presented && !WriteAll(LastScreenBytes(Last()))) gone = true;
}

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "arenatown needs a terminal: run it with its input and output not redirected.";
        return nullptr;
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        error = "arenatown cannot tell what terminal this is, because TERM is not set.";
        return nullptr;
    }
    std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
    terminal->state_ = std::make_unique<State>();
    State& state = *terminal->state_;
    if (gTerminalOpen.exchange(true)) {
        error = "arenatown has its terminal open already.";
        return nullptr;
    }
    state.ownsTerminal = true;
    // Read once, before any handler that restores them is installed.
    if (tcgetattr(STDIN_FILENO, &SavedTermios()) != 0) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }

    if (!state.signals.Install()) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }

    // The size the kernel has for the terminal wins over LINES and COLUMNS,
    // which could otherwise ask curses for a screen it cannot allocate.
    if (KernelSize()) {
        use_env(FALSE);
        use_tioctl(TRUE);
    }
    // The locale's character set says how the terminal sends and shows the
    // PC's accented letters and symbols.
    setlocale(LC_CTYPE, "");
    // The one load of the terminal database: a failure is explained afterwards.
    state.screen = newterm(nullptr, stdout, stdin);
    if (state.screen == nullptr) {
        error = WhyTerminalDidNotStart(type);
        return nullptr;
    }
    // Without cursor addressing there is no drawing a screen, only a stream of lines.
    if (Capability("cup").empty()) {
        // Starting curses changed the terminal's settings: the sentence needs them back.
        tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios());
        error = NoCursorAddressing(type);
        return nullptr;
    }
    set_term(state.screen);
    state.started = true;

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // Draw whole screens even with keys waiting: the game takes them afterwards.
    typeahead(-1);
    if (has_colors() && start_color() == OK) {
        use_default_colors();
        state.painter.SetDepth(DepthFor(true, COLORS));
    }
    state.hasAlternateScreen = !Capability("smcup").empty();
    state.keys.Bind(TerminalEncoding(), EscapeWait(std::getenv("ESCDELAY"), std::getenv("SSH_CONNECTION"),
                                                   std::getenv("SSH_TTY")));
    state.painter.FindCursorStyles();
    state.painter.LoadGlyphs();
    state.painter.SetCursorShape(0);
    state.MatchKernelSize();

    state.PrepareCrashRestore();
    ArmCrashRestore(true);
    return terminal;
}

CursesTerminal::~CursesTerminal() {
    if (!state_ || !state_->ownsTerminal) return;
    state_->Restore();
    if (state_->screen != nullptr) delscreen(state_->screen);
    state_->signals.Remove();
    gTerminalOpen.store(false);
    // Asked to end by a signal: the parent learns so by the way the process ends.
    if (const int signal = SignalHandlers::ExitSignal(); signal != 0) SignalHandlers::EndBySignal(signal);
}

void CursesTerminal::Present(const Screen& screen, const Cursor& cursor, Wait) {
    State& state = *state_;
    if (state.gone || !state.started) return;
    const bool changed = !state.presented || screen != state.shown || cursor != state.shownCursor;
    state.shown = screen;
    state.shownCursor = cursor;
    state.presented = true;
    // Before the screen reaches the terminal, so that a signal from someone
    // who has seen it leaves it there.
    if (changed) state.PrepareCrashRestore();
    if (!DrawAndCheck([&state] { state.painter.Draw(state.shown, state.shownCursor); })) state.gone = true;
}

void CursesTerminal::TakeKeys(KeyQueue& keys) {
    State& state = *state_;
    // While the size notice stands the keys wait in the terminal, untouched.
    if (state.gone || !state.started || state.painter.NoticeShown()) return;
    state.keys.Read(keys, SteadyNow());
}

void CursesTerminal::WaitForInput(std::optional<Millis> deadline) {
    State& state = *state_;
    if (state.gone) throw ProgramExit{kInputGoneStatus};
    for (;;) {
        state.HandleSignals();
        if (state.gone) throw ProgramExit{kInputGoneStatus};
        // Input that waits for room in the queue is there already: only more
        // of it is news, and TakeKeys looks for that at every slice.
        const bool heldBack = state.keys.HeldBack();
        // While nothing is read, a sequence's wait cannot run out: held-back
        // bytes may finish it, and under the size notice the keys wait untouched.
        const bool reading = !state.painter.NoticeShown() && !heldBack;
        const std::optional<Millis> until =
            Earliest(deadline, reading ? state.keys.SequenceDeadline() : std::nullopt);
        int timeout = heldBack ? kHeldBackSlice : -1;
        if (until) {
            const Millis left = *until - SteadyNow();
            if (left <= 0) return;
            if (timeout < 0 || left < timeout)
                timeout = left > 1'000'000 ? 1'000'000 : static_cast<int>(left);
        }
        // Hang-ups are reported even while the keys are held back, and for
        // the output as well as the input.
        pollfd fds[3] = {{STDIN_FILENO, static_cast<short>(reading ? POLLIN : 0), 0},
                         {state.signals.WakeFd(), POLLIN, 0},
                         {STDOUT_FILENO, 0, 0}};
        const int ready = poll(fds, 3, timeout);
        if (ready < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            state.gone = true;
            throw ProgramExit{kInputGoneStatus};
        }
        if (ready == 0) return;
        if (fds[1].revents != 0) {
            state.signals.DrainWake();
            continue;
        }
        if ((fds[0].revents | fds[2].revents) & (POLLHUP | POLLERR | POLLNVAL)) {
            state.gone = true;
            throw ProgramExit{kInputGoneStatus};
        }
        if (fds[0].revents & POLLIN) {
            // Readable with nothing to read is the end of the input.
            int waiting = 0;
            if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting <= 0) {
                state.gone = true;
                throw ProgramExit{kInputGoneStatus};
            }
            return;
        }
    }
}

void CursesTerminal::Beep() {
    if (state_->gone || !state_->started) return;
    beep();
}

}  // namespace arenatown
