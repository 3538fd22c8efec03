#include "console/curses_terminal.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace arenatown {

// Placeholder backend: plain curses input and output.
struct CursesTerminal::State {};

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "arenatown must be run in a terminal.";
        return nullptr;
    }
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    start_color();
    use_default_colors();
    std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
    terminal->state_ = std::make_unique<State>();
    return terminal;
}

CursesTerminal::~CursesTerminal() { endwin(); }

void CursesTerminal::Present(const Screen& screen, const Cursor& cursor) {
    for (int row = 1; row <= kRows && row <= LINES; ++row)
        mvaddnstr(row - 1, 0, screen.RowText(row).c_str(), COLS < kColumns ? COLS : kColumns);
    curs_set(cursor.visible ? 1 : 0);
    move(cursor.row - 1, (cursor.column > kColumns ? kColumns : cursor.column) - 1);
    refresh();
}

void CursesTerminal::TakeKeys(KeyQueue& keys) {
    for (int ch = getch(); ch != ERR; ch = getch()) {
        if (ch == '\n') ch = '\r';
        if (ch == 127) ch = 8;
        if (ch >= 0 && ch < 128) keys.Push(Key::Char(static_cast<char>(ch)));
    }
}

void CursesTerminal::WaitForInput(std::optional<Millis> deadline) {
    int timeout = -1;
    if (deadline) {
        using namespace std::chrono;
        const Millis now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        timeout = *deadline > now ? static_cast<int>(*deadline - now) : 0;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, timeout);
}

void CursesTerminal::Beep() { beep(); }

}  // namespace arenatown
