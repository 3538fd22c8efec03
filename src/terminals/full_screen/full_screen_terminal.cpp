#include "terminals/full_screen/full_screen_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "console/program_exit.h"
#include "terminals/full_screen/cursor_style.h"
#include "terminals/full_screen/key_input.h"
#include "terminals/full_screen/last_screen.h"
#include "terminals/full_screen/painter.h"
#include "terminals/full_screen/pen_colors.h"
#include "terminals/full_screen/stack_pages.h"
#include "terminals/full_screen/start_failure.h"
#include "terminals/full_screen/terminal_environment.h"
#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/cell_style.h"
#include "terminals/shared/crash_restore.h"
#include "terminals/shared/exit_status.h"
#include "terminals/shared/locale_charset.h"
#include "terminals/shared/raw_modes.h"
#include "terminals/shared/signals.h"
#include "terminals/shared/write_all.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

// The terminal database and the signal handlers serve one terminal per process.
std::atomic<bool> gTerminalOpen{false};

// The terminal's size as the kernel has it, or none if it does not say.
std::optional<std::pair<int, int>> KernelSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return std::nullopt;
    return std::pair<int, int>{size.ws_row, size.ws_col};
}

// A whole number of at least 1 from the environment, or 0.
int PositiveVariable(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 && value < 100000 ? static_cast<int>(value) : 0;
}

// Where the kernel does not say: LINES and COLUMNS, then the terminal's entry.
std::pair<int, int> FallbackSize() {
    int height = PositiveVariable("LINES");
    int width = PositiveVariable("COLUMNS");
    if (height == 0) height = Number(NumberCap::Lines) > 0 ? Number(NumberCap::Lines) : 24;
    if (width == 0) width = Number(NumberCap::Cols) > 0 ? Number(NumberCap::Cols) : 80;
    return {height, width};
}

// How often a pause looks for keys arriving behind a full queue.
constexpr int kHeldBackSlice = 10;

std::optional<Millis> Earliest(std::optional<Millis> a, std::optional<Millis> b) {
    if (!a) return b;
    if (!b) return a;
    return *a < *b ? a : b;
}

// How the terminal sends characters beyond ASCII, by the locale's character set.
InputEncoding TerminalEncoding(Charset charset) {
    // C, POSIX, ASCII and the like: such terminals send single 8-bit bytes,
    // and whoever sends UTF-8 is still understood. Under UTF-8 the same: a
    // terminal set to Latin-1 in a UTF-8 locale sends é as one byte, which
    // is é, not nothing.
    return charset == Charset::Latin1 ? InputEncoding::Latin1 : InputEncoding::Utf8OrLatin1;
}

}  // namespace

struct FullScreenTerminal::State {
    TERMINAL* database = nullptr;
    // This terminal holds the process's one place (gTerminalOpen).
    bool ownsTerminal = false;
    // The game's modes are on and the terminal needs restoring; the restore path
    // clears it first so that it runs once whoever calls it.
    bool started = false;
    // The input has hung up: nothing more is read and the final screen is not written.
    bool gone = false;
    bool hasAlternateScreen = false;
    int height = 24;  // the terminal's size
    int width = 80;
    std::string enterModes;  // alternate screen and keypad
    std::string leaveModes;  // pen, cursor, keypad and alternate screen put back
    std::string bellBytes;

    std::optional<KeyInput> keys;
    Painter painter;
    RawModes modes;
    SignalHandlers signals;

    Screen shown;
    Cursor shownCursor;
    bool presented = false;
    LastRows lastRows;  // the crash bytes' rows as last made

    void MatchKernelSize();
    void EnterGameModes();
    void LeaveGameModes(bool resetCursorStyle);
    void Resize();
    void HandleSignals();
    LastScreen Last();
    void PrepareCrashRestore();
    void Restore();
};

void FullScreenTerminal::State::MatchKernelSize() {
    if (const auto size = KernelSize()) std::tie(height, width) = *size;
}

void FullScreenTerminal::State::EnterGameModes() {
    // Sent with the next screen, in its one write.
    painter.Prefix(enterModes);
    painter.NoteCursorHidden();
}

void FullScreenTerminal::State::LeaveGameModes(bool resetCursorStyle) {
    std::string out = leaveModes;
    if (resetCursorStyle && painter.CursorStyleSet()) out += painter.CursorStyleReset();
    // The prompt goes below what the normal screen shows.
    out.insert(0, CursorAddress(height - 1, 0));
    // Modes that never reached the terminal need no undoing.
    const bool modesSent = painter.TakePrefix().empty();
    if (modesSent && !gone && !WriteAll(out)) gone = true;
    painter.ForgetCursor();
    // A hung-up terminal drains nothing: waiting for it could only hang.
    modes.Leave(!gone);
}

void FullScreenTerminal::State::Resize() {
    MatchKernelSize();
    PrepareCrashRestore();
    // The terminal may have reflowed or cut what it showed: repaint it all.
    painter.ForgetScreen();
    if (presented && !painter.Draw(shown, shownCursor, height, width)) gone = true;
}

void FullScreenTerminal::State::HandleSignals() {
    if (const int exitSignal = SignalHandlers::ExitSignal(); exitSignal != 0)
        EndProgram(ProgramExit{128 + exitSignal});
    // Back from a stop, the screen is the game's again; whoever had the
    // terminal meanwhile may have changed its modes, so they are all sent again.
    modes.MeetStopAndContinue([this] { LeaveGameModes(true); },
                              [this] {
                                  EnterGameModes();
                                  Resize();
                              });
    if (SignalHandlers::TakeResized()) Resize();
}

LastScreen FullScreenTerminal::State::Last() {
    LastScreen last;
    if (presented) last.screen = &shown;
    last.cursor = shownCursor;
    last.terminalRows = height;
    last.terminalColumns = width;
    last.hasAlternateScreen = hasAlternateScreen;
    last.painter = &painter;
    last.leaveModes = &leaveModes;
    last.rows = &lastRows;
    // Set by this screen's drawing at the latest, which follows.
    last.cursorStyleSet = painter.CursorStyleSet() || (presented && shownCursor.visible);
    return last;
}

void FullScreenTerminal::State::PrepareCrashRestore() { SetCrashRestore(CrashRestoreBytes(Last())); }

void FullScreenTerminal::State::Restore() {
    if (!started) return;
    started = false;
    // The last screen's bytes put the user's cursor style back.
    LeaveGameModes(false);
    if (!gone && presented && !WriteAll(LastScreenBytes(Last()))) gone = true;
}

std::unique_ptr<FullScreenTerminal> FullScreenTerminal::Open(bool colours, std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "arenatown needs a terminal: run it with its input and output not redirected.";
        return nullptr;
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        error = "arenatown cannot tell what terminal this is, because TERM is not set.";
        return nullptr;
    }
    std::unique_ptr<FullScreenTerminal> terminal(new FullScreenTerminal());
    // Default-initialised: its tables are written as they are used, not zeroed first.
    terminal->state_ = std::unique_ptr<State>(new State);
    State& state = *terminal->state_;
    if (gTerminalOpen.exchange(true)) {
        error = "arenatown has its terminal open already.";
        return nullptr;
    }
    state.ownsTerminal = true;
    // Read once, before any handler that restores them is installed.
    if (!state.modes.Save()) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }

    if (!state.signals.Install()) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }

    // The one load of the terminal database.
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != 0) {  // 0: loaded
        error = UnknownTerminalType(type);
        return nullptr;
    }
    state.database = cur_term;
    // Without cursor addressing there is no drawing a screen, only a stream of lines.
    if (Capability(StringCap::Cup).empty()) {
        error = NoCursorAddressing(type);
        return nullptr;
    }
    // The size the kernel has for the terminal wins over LINES and COLUMNS.
    std::tie(state.height, state.width) = FallbackSize();
    state.MatchKernelSize();
    state.hasAlternateScreen = !Capability(StringCap::Smcup).empty();
    // The cursor stays hidden until a screen shows it.
    state.enterModes = Expand(Capability(StringCap::Smcup).c_str()) +
                       Expand(Capability(StringCap::Smkx).c_str()) +
                       Expand(Capability(StringCap::Civis).c_str());
    state.leaveModes =
        Expand(Capability(StringCap::Sgr0).c_str()) + Expand(Capability(StringCap::Op).c_str()) +
        Expand(Capability(StringCap::Cnorm).c_str()) + Expand(Capability(StringCap::Rmkx).c_str()) +
        Expand(Capability(StringCap::Rmcup).c_str());
    state.bellBytes = Expand(Capability(StringCap::Bel).c_str());
    // The locale's name says how the terminal sends and shows the PC's
    // accented letters and symbols; no locale needs loading for that.
    const Charset charset = EnvironmentCharset();
    const TerminalEnvironment environment = TerminalEnvironment::OfProcess();
    state.painter.Load(ColorDepthFor(colours, environment), GlyphBytesFor(charset),
                       CursorStyleFor(environment));
    state.keys.emplace(TerminalEncoding(charset));
    if (!state.modes.Enter()) {
        error = "arenatown cannot set up its terminal for reading keys.";
        return nullptr;
    }
    state.started = true;
    // Nothing reaches the terminal before the first screen, whose drawing
    // prepares the bytes that restore it.
    state.EnterGameModes();
    ReleaseStackBelow();
    return terminal;
}

FullScreenTerminal::~FullScreenTerminal() {
    if (!state_ || !state_->ownsTerminal) return;
    state_->Restore();
    if (state_->database != nullptr) del_curterm(state_->database);
    state_->signals.Remove();
    gTerminalOpen.store(false);
    // Asked to end by a signal: the parent learns so by the way the process ends.
    if (const int signal = SignalHandlers::ExitSignal(); signal != 0) SignalHandlers::EndBySignal(signal);
}

void FullScreenTerminal::Present(const Screen& screen, const Cursor& cursor, Wait) {
    State& state = *state_;
    if (state.gone || !state.started) return;
    const bool changed = !state.presented || screen != state.shown || cursor != state.shownCursor;
    if (changed) {
        state.shown = screen;
        state.shownCursor = cursor;
        state.presented = true;
        // Before the screen reaches the terminal, so that a signal from
        // someone who has seen it leaves it there.
        state.PrepareCrashRestore();
    }
    // A key that changes nothing (a wrong choice, a redraw of the same
    // screen) then costs no walk over the 2000 cells.
    if (!changed && state.painter.ShowsLastPaint(state.height, state.width)) return;
    if (!state.painter.Draw(state.shown, state.shownCursor, state.height, state.width)) state.gone = true;
}

void FullScreenTerminal::TakeKeys(KeyQueue& keys) {
    State& state = *state_;
    // While the size notice stands the keys wait in the terminal, untouched.
    if (state.gone || !state.started || state.painter.NoticeShown()) return;
    state.keys->Read(keys, MonotonicNow());
    if (state.keys->Ended()) state.gone = true;
}

void FullScreenTerminal::WaitForInput(std::optional<Millis> deadline) {
    State& state = *state_;
    for (;;) {
        state.HandleSignals();
        if (state.gone) EndProgram(ProgramExit{kInputGoneStatus});
        // Input that waits for room in the queue is there already: only more
        // of it is news, and TakeKeys looks for that at every slice.
        const bool heldBack = state.keys->HeldBack();
        // While nothing is read, a sequence's wait cannot run out: held-back
        // bytes may finish it, and under the size notice the keys wait untouched.
        const bool reading = !state.painter.NoticeShown() && !heldBack;
        const std::optional<Millis> until =
            Earliest(deadline, reading ? state.keys->SequenceDeadline() : std::nullopt);
        int timeout = PollTimeout(until, MonotonicNow());
        if (until && timeout == 0) return;
        if (heldBack && (timeout < 0 || timeout > kHeldBackSlice)) timeout = kHeldBackSlice;
        // Hang-ups are reported even while the keys are held back, and for
        // the output as well as the input.
        switch (state.keys->Reader().Wait(timeout, state.signals.WakeFd(), reading, true)) {
            case KeyReader::Woke::Signal:
                state.signals.DrainWake();
                continue;
            case KeyReader::Woke::HangUp:
                state.gone = true;
                EndProgram(ProgramExit{kInputGoneStatus});
            case KeyReader::Woke::Timeout:
            case KeyReader::Woke::Input:
                return;
        }
    }
}

void FullScreenTerminal::Beep() {
    State& state = *state_;
    if (state.gone || !state.started) return;
    std::string out = state.painter.TakePrefix();
    if (!out.empty()) state.PrepareCrashRestore();
    if (!WriteAll(out + state.bellBytes)) state.gone = true;
}

}  // namespace arenatown
