#include "console/curses_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/key_map.h"

// Last: the terminal database header defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace arenatown {

namespace {

// Ends the program the way a hang-up does: the input is gone for good.
constexpr int kInputGoneStatus = 128 + SIGHUP;

// Key codes for the sequences we bind ourselves, far above the ones curses
// hands out for the terminal database's own and extended key names.
constexpr int kOwnKeyCodeBase = 0x6000;

// What the signal handlers share with the program. Handlers only set flags
// and wake the wait loop; the loop does the work.
volatile std::sig_atomic_t gExitSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gStopRequested = 0;
volatile std::sig_atomic_t gContinued = 0;
int gWakeWrite = -1;

// The crash path: set up in advance, so that a fatal signal can put the
// terminal back with async-signal-safe calls only.
volatile std::sig_atomic_t gRestoreArmed = 0;
char gRestoreBytes[512];
std::size_t gRestoreLength = 0;
termios gSavedTermios{};

constexpr int kExitSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGQUIT};

void OnSignal(int signal) {
    const int savedErrno = errno;
    switch (signal) {
        case SIGWINCH:
            gResized = 1;
            break;
        case SIGTSTP:
            gStopRequested = 1;
            break;
        case SIGCONT:
            gContinued = 1;
            break;
        default:
            gExitSignal = signal;
            break;
    }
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
        const ssize_t ignored = write(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
        (void)ignored;
        tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
    }
    // SA_RESETHAND has put back the default action and SA_NODEFER lets it run now.
    raise(signal);
}

// tputs writes through a plain function; this collects its output instead,
// so that padding and parameters are expanded ahead of time.
std::string* gCollecting = nullptr;
int CollectByte(int byte) {
    gCollecting->push_back(static_cast<char>(byte));
    return byte;
}

std::string Expand(const char* capability) {
    if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    gCollecting = &out;
    tputs(capability, 1, CollectByte);
    gCollecting = nullptr;
    return out;
}

std::string Capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// The terminal's size as the kernel has it, or none if it does not say.
std::optional<std::pair<int, int>> KernelSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return std::nullopt;
    return std::pair<int, int>{size.ws_row, size.ws_col};
}

// The two shapes of mouse report a terminal sends if a mouse mode was left on.
enum class MouseReport {
    ThreeBytes,  // ESC [ M and three bytes
    Decimal,     // ESC [ < digits and semicolons, then M or m
};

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
    ColorDepth depth = ColorDepth::None;

    std::unordered_map<int, Key> keyCodes;
    // Key codes of the starts of mouse reports, whose remaining bytes are skipped.
    std::unordered_map<int, MouseReport> mouseCodes;
    std::array<chtype, 256> styleCache{};
    std::array<bool, 256> styleKnown{};
    std::vector<std::pair<std::pair<int, int>, short>> pairs;

    Screen shown;
    Cursor shownCursor;
    bool presented = false;
    // The size notice is on the terminal in place of the console.
    bool noticeShown = false;
    int cursorShape = -1;

    int wakeRead = -1;
    std::vector<std::pair<int, struct sigaction>> previousActions;

    void InstallHandlers();
    void RemoveHandlers();
    void BindKeys();
    chtype StyleBits(Attribute attribute);
    short PairFor(int foreground, int background);
    void SetCursorShape(int shape);
    void Draw();
    void MatchKernelSize();
    void Resize();
    void Suspend();
    void Continue();
    void HandleSignals();
    void PrepareCrashRestore();
    void Restore();
    void WriteFinalScreen();
};

void CursesTerminal::State::InstallHandlers() {
    auto install = [this](int signal, void (*handler)(int), int flags, bool keepIgnored) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // Signals ignored by whoever started us (nohup, a background job) stay ignored.
        if (keepIgnored && previous.sa_handler == SIG_IGN) return;
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &previous);
        previousActions.emplace_back(signal, previous);
    };
    // Installed before curses starts, so that curses leaves these signals to us
    // instead of acting on them inside its own handlers.
    for (int signal : kExitSignals) install(signal, OnSignal, SA_RESTART, signal != SIGTERM);
    install(SIGWINCH, OnSignal, SA_RESTART, false);
    install(SIGTSTP, OnSignal, SA_RESTART, true);
    install(SIGCONT, OnSignal, SA_RESTART, false);
    for (int signal : kFatalSignals) install(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER, false);
}

void CursesTerminal::State::RemoveHandlers() {
    for (auto it = previousActions.rbegin(); it != previousActions.rend(); ++it)
        sigaction(it->first, &it->second, nullptr);
    previousActions.clear();
}

void CursesTerminal::State::BindKeys() {
    keyCodes[KEY_BACKSPACE] = Key::Char(code::Backspace);
    keyCodes[KEY_ENTER] = Key::Char(code::Enter);
    int nextOwnCode = kOwnKeyCodeBase;
    auto bind = [&](const std::string& bytes, Key key) {
        if (bytes.empty()) return;
        const int existing = key_defined(bytes.c_str());
        if (existing > 0) {
            keyCodes.emplace(existing, key);  // the first binding of a code wins
            return;
        }
        // Negative: a prefix of a longer key or the other way round; binding
        // it would break that key.
        if (existing < 0) return;
        if (bytes.size() < 2) return;
        const int own = nextOwnCode++;
        if (define_key(bytes.c_str(), own) == OK) keyCodes.emplace(own, key);
    };
    for (const NamedKey& named : NamedKeys()) bind(Capability(named.capability), named.key);
    for (const SequenceKey& sequence : KnownSequences()) bind(sequence.bytes, sequence.key);

    auto bindMouse = [&](const char* start, MouseReport report) {
        const int existing = key_defined(start);
        if (existing == KEY_MOUSE) {
            mouseCodes.emplace(existing, report);
        } else if (existing == 0) {
            const int own = nextOwnCode++;
            if (define_key(start, own) == OK) mouseCodes.emplace(own, report);
        }
    };
    bindMouse("\x1b[<", MouseReport::Decimal);
    bindMouse("\x1b[M", MouseReport::ThreeBytes);
}

short CursesTerminal::State::PairFor(int foreground, int background) {
    if (foreground < 0 && background < 0) return 0;
    for (const auto& [colors, pair] : pairs)
        if (colors == std::pair<int, int>{foreground, background}) return pair;
    const int next = static_cast<int>(pairs.size()) + 1;
    if (next >= COLOR_PAIRS || next > 255) return 0;
    const short pair = static_cast<short>(next);
    if (init_pair(pair, static_cast<short>(foreground), static_cast<short>(background)) != OK) return 0;
    pairs.push_back({{foreground, background}, pair});
    return pair;
}

chtype CursesTerminal::State::StyleBits(Attribute attribute) {
    if (!styleKnown[attribute]) {
        const CellStyle style = StyleFor(attribute, depth);
        chtype bits = COLOR_PAIR(PairFor(style.foreground, style.background));
        if (style.bold) bits |= A_BOLD;
        if (style.blink) bits |= A_BLINK;
        styleCache[attribute] = bits;
        styleKnown[attribute] = true;
    }
    return styleCache[attribute];
}

void CursesTerminal::State::SetCursorShape(int shape) {
    if (shape == cursorShape) return;
    // Not every terminal has a very visible cursor; the normal one will do then.
    if (curs_set(shape) == ERR && shape == 2) curs_set(1);
    cursorShape = shape;
    // A hidden cursor may stay wherever drawing left it: no bytes spent moving it.
    leaveok(stdscr, shape == 0 ? TRUE : FALSE);
}

void CursesTerminal::State::Draw() {
    const Layout layout = ChooseLayout(LINES, COLS);
    if (!layout.fits) {
        if (!noticeShown) {
            erase();
            for (const PlacedText& line : TooSmallNotice(LINES, COLS))
                mvaddnstr(line.row, line.column, line.text.c_str(), static_cast<int>(line.text.size()));
            noticeShown = true;
        }
        SetCursorShape(0);
        refresh();
        return;
    }
    if (noticeShown) {
        erase();
        noticeShown = false;
    }
    std::array<chtype, kColumns + 1> cells{};
    for (int row = 1; row <= layout.rows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = shown.At(row, column);
            const unsigned char ch = static_cast<unsigned char>(cell.ch);
            const chtype glyph = (ch >= 32 && ch < 127) ? ch : ' ';
            cells[static_cast<std::size_t>(column - 1)] = glyph | StyleBits(cell.attribute);
        }
        mvaddchnstr(row - 1, 0, cells.data(), kColumns);
    }
    if (shownCursor.visible) {
        const int row = shownCursor.row < layout.rows ? shownCursor.row : layout.rows;
        const int column = shownCursor.column < kColumns ? shownCursor.column : kColumns;
        SetCursorShape(shownCursor.insertMode ? 2 : 1);
        move(row - 1, column - 1);
    } else {
        SetCursorShape(0);
    }
    refresh();
}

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
    noticeShown = false;
    if (presented) {
        Draw();
    } else {
        refresh();
    }
}

void CursesTerminal::State::Suspend() {
    endwin();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedTermios);
    gRestoreArmed = 0;
    struct sigaction ours {};
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);
    // Running again.
    sigaction(SIGTSTP, &ours, nullptr);
    gContinued = 0;
    gRestoreArmed = 1;
    // The first refresh after endwin puts curses mode back.
    Resize();
}

void CursesTerminal::State::Continue() {
    // Stopped from outside: whoever had the terminal meanwhile may have changed its modes and screen.
    reset_prog_mode();
    Resize();
}

void CursesTerminal::State::HandleSignals() {
    if (gExitSignal != 0) throw ProgramExit{128 + gExitSignal};
    if (gStopRequested) {
        gStopRequested = 0;
        Suspend();
    }
    if (gContinued) {
        gContinued = 0;
        Continue();
    }
    if (gResized) {
        gResized = 0;
        Resize();
    }
}

void CursesTerminal::State::WriteFinalScreen() {
    const std::vector<std::string> finalLines = FinalLines(shown);
    if (hasAlternateScreen) {
        // Leaving curses went back to the normal screen: the game's last lines go there once more.
        std::string text;
        for (const std::string& line : finalLines) text += line + "\n";
        const ssize_t ignored = write(STDOUT_FILENO, text.data(), text.size());
        (void)ignored;
        return;
    }
    // The lines are still on the screen: put the cursor below them for the shell.
    if (noticeShown || finalLines.empty()) return;
    const int rows = LINES;
    const int below = static_cast<int>(finalLines.size());
    std::string out;
    const char* address = tigetstr("cup");
    if (address == nullptr || address == reinterpret_cast<char*>(-1)) return;
    if (below < rows) {
        out = Expand(tiparm(address, below, 0));
    } else {
        out = Expand(tiparm(address, rows - 1, 0)) + "\n";
    }
    const ssize_t ignored = write(STDOUT_FILENO, out.data(), out.size());
    (void)ignored;
}

void CursesTerminal::State::PrepareCrashRestore() {
    std::string restore = Expand(tigetstr("sgr0")) + Expand(tigetstr("op")) + Expand(tigetstr("cnorm")) +
                          Expand(tigetstr("rmkx")) + Expand(tigetstr("rmcup"));
    // Without a screen of its own to leave, the shell's prompt goes below the game, as after endwin.
    const char* address = tigetstr("cup");
    if (!hasAlternateScreen && address != nullptr && address != reinterpret_cast<char*>(-1))
        restore += Expand(tiparm(address, LINES - 1, 0));
    const bool armed = gRestoreArmed != 0;
    gRestoreArmed = 0;
    gRestoreLength = restore.size() < sizeof gRestoreBytes ? restore.size() : sizeof gRestoreBytes;
    std::memcpy(gRestoreBytes, restore.data(), gRestoreLength);
    gRestoreArmed = armed ? 1 : 0;
}

void CursesTerminal::State::Restore() {
    if (!started) return;
    started = false;
    gRestoreArmed = 0;
    if (!gone) curs_set(1);
    endwin();
    // A hung-up terminal drains nothing: waiting for it could only hang.
    tcsetattr(STDIN_FILENO, gone ? TCSANOW : TCSADRAIN, &gSavedTermios);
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
    if (tcgetattr(STDIN_FILENO, &gSavedTermios) != 0) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }

    std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
    terminal->state_ = std::make_unique<State>();
    State& state = *terminal->state_;

    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }
    state.wakeRead = wake[0];
    gWakeWrite = wake[1];
    gExitSignal = 0;
    gResized = 0;
    gStopRequested = 0;
    gContinued = 0;
    state.InstallHandlers();

    state.screen = newterm(nullptr, stdout, stdin);
    if (state.screen == nullptr) {
        error = std::string("arenatown cannot start the terminal of type \"") + type + "\".";
        return nullptr;
    }
    set_term(state.screen);
    state.started = true;

    if (const auto delay =
            EscapeDelay(std::getenv("ESCDELAY"), std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY")))
        set_escdelay(*delay);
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
        state.depth = DepthFor(true, COLORS);
    }
    state.hasAlternateScreen = !Capability("smcup").empty();
    state.BindKeys();
    state.SetCursorShape(0);
    state.MatchKernelSize();

    state.PrepareCrashRestore();
    gRestoreArmed = 1;
    return terminal;
}

CursesTerminal::~CursesTerminal() {
    if (!state_) return;
    state_->Restore();
    if (state_->screen != nullptr) delscreen(state_->screen);
    state_->RemoveHandlers();
    if (gWakeWrite >= 0) close(gWakeWrite);
    gWakeWrite = -1;
    if (state_->wakeRead >= 0) close(state_->wakeRead);
}

void CursesTerminal::Present(const Screen& screen, const Cursor& cursor, Wait) {
    State& state = *state_;
    if (state.gone || !state.started) return;
    state.shown = screen;
    state.shownCursor = cursor;
    state.presented = true;
    state.Draw();
}

void CursesTerminal::TakeKeys(KeyQueue& keys) {
    State& state = *state_;
    // While the size notice stands the keys wait in the terminal, untouched.
    if (state.gone || !state.started || state.noticeShown) return;
    auto push = [&](int input) {
        if (input >= 0 && input <= 255) {
            if (auto key = KeyForByte(input)) keys.Push(*key);
            return;
        }
        const auto found = state.keyCodes.find(input);
        if (found != state.keyCodes.end()) keys.Push(found->second);
    };
    int input = getch();
    while (input != ERR) {
        if (const auto mouse = state.mouseCodes.find(input); mouse != state.mouseCodes.end()) {
            // The report's bytes came together with its start; none of them is a key.
            if (mouse->second == MouseReport::ThreeBytes) {
                for (int i = 0; i < 3 && getch() != ERR; ++i) {
                }
                input = getch();
            } else {
                do input = getch();
                while ((input >= '0' && input <= '9') || input == ';');
                if (input == 'M' || input == 'm') input = getch();
            }
            continue;
        }
        if (input != code::Escape) {
            push(input);
            input = getch();
            continue;
        }
        // Whatever follows at once was sent with the Escape: curses has already
        // waited the escape delay for it.
        const int next = getch();
        if (next == ERR) {
            keys.Push(Key::Char(code::Escape));
            break;
        }
        const EscapePair pair = CombineEscape(next);
        if (pair.key) keys.Push(*pair.key);
        input = pair.nextStandsAlone ? next : getch();
    }
}

void CursesTerminal::WaitForInput(std::optional<Millis> deadline) {
    State& state = *state_;
    if (state.gone) throw ProgramExit{kInputGoneStatus};
    for (;;) {
        state.HandleSignals();
        int timeout = -1;
        if (deadline) {
            const Millis left = *deadline - SteadyNow();
            if (left <= 0) return;
            timeout = left > 1'000'000 ? 1'000'000 : static_cast<int>(left);
        }
        // Hang-ups are reported even while the keys are held back.
        pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(state.noticeShown ? 0 : POLLIN), 0},
                         {state.wakeRead, POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            state.gone = true;
            throw ProgramExit{kInputGoneStatus};
        }
        if (ready == 0) return;
        if (fds[1].revents != 0) {
            char drain[64];
            while (read(state.wakeRead, drain, sizeof drain) > 0) {
            }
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
