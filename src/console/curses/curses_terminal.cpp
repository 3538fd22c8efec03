#include "console/curses/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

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
#include "console/curses/signals.h"
#include "console/curses/terminfo.h"
#include "console/key_decoding.h"

// Last: the terminal database header defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace arenatown {

namespace {

// Ends the program the way a hang-up does: the input is gone for good.
constexpr int kInputGoneStatus = 128 + SIGHUP;

// The terminal's size as the kernel has it, or none if it does not say.
std::optional<std::pair<int, int>> KernelSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return std::nullopt;
    return std::pair<int, int>{size.ws_row, size.ws_col};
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
    void PrepareCrashRestore();
    void Restore();
    void WriteFinalScreen();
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
    if (presented) {
        painter.Draw(shown, shownCursor);
    } else {
        refresh();
    }
}

void CursesTerminal::State::Suspend() {
    endwin();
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

void CursesTerminal::State::WriteFinalScreen() {
    const std::vector<std::string> finalLines = FinalLines(shown);
    if (hasAlternateScreen) {
        // Leaving curses went back to the normal screen: the game's last lines go there once more.
        std::string text;
        for (const std::string& line : finalLines) text += painter.ShownText(line) + "\n";
        const ssize_t ignored = write(STDOUT_FILENO, text.data(), text.size());
        (void)ignored;
        return;
    }
    // The lines are still on the screen: put the cursor below them for the shell.
    if (painter.NoticeShown() || finalLines.empty()) return;
    const int rows = LINES;
    const int below = static_cast<int>(finalLines.size());
    std::string out = CursorAddress(below < rows ? below : rows - 1, 0);
    if (out.empty()) return;
    if (below >= rows) out += "\n";
    const ssize_t ignored = write(STDOUT_FILENO, out.data(), out.size());
    (void)ignored;
}

void CursesTerminal::State::PrepareCrashRestore() {
    SetCrashRestore(CrashRestoreBytes(hasAlternateScreen, LINES));
}

void CursesTerminal::State::Restore() {
    if (!started) return;
    started = false;
    ArmCrashRestore(false);
    if (!gone) curs_set(1);
    endwin();
    // A hung-up terminal drains nothing: waiting for it could only hang.
    tcsetattr(STDIN_FILENO, gone ? TCSANOW : TCSADRAIN, &SavedTermios());
    if (!gone && presented) WriteFinalScreen();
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
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK || status != 1) {
        error = std::string("arenatown does not know the terminal type \"") + type +
                "\"; set TERM to a type the terminal database has, such as xterm.";
        return nullptr;
    }
    // Without cursor addressing there is no drawing a screen, only a stream of lines.
    const bool addressable = !Capability("cup").empty();
    del_curterm(cur_term);
    if (!addressable) {
        error = std::string("arenatown cannot draw on a terminal of type \"") + type +
                "\", which lacks cursor addressing.";
        return nullptr;
    }
    if (tcgetattr(STDIN_FILENO, &SavedTermios()) != 0) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }

    std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
    terminal->state_ = std::make_unique<State>();
    State& state = *terminal->state_;

    if (!state.signals.Install()) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }

    // The locale's character set says how the terminal sends and shows the
    // PC's accented letters and symbols.
    setlocale(LC_CTYPE, "");
    state.screen = newterm(nullptr, stdout, stdin);
    if (state.screen == nullptr) {
        error = std::string("arenatown cannot start the terminal of type \"") + type + "\".";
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
    state.painter.LoadGlyphs();
    state.painter.SetCursorShape(0);
    state.MatchKernelSize();

    state.PrepareCrashRestore();
    ArmCrashRestore(true);
    return terminal;
}

CursesTerminal::~CursesTerminal() {
    if (!state_) return;
    state_->Restore();
    if (state_->screen != nullptr) delscreen(state_->screen);
    state_->signals.Remove();
}

void CursesTerminal::Present(const Screen& screen, const Cursor& cursor, Wait) {
    State& state = *state_;
    if (state.gone || !state.started) return;
    state.shown = screen;
    state.shownCursor = cursor;
    state.presented = true;
    state.painter.Draw(state.shown, state.shownCursor);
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
        // Hang-ups are reported even while the keys are held back.
        pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(reading ? POLLIN : 0), 0},
                         {state.signals.WakeFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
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
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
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
