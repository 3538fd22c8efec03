#include "console/curses/last_screen.h"

#include "console/curses/terminfo.h"

namespace arenatown {

std::string CrashRestoreBytes(bool hasAlternateScreen, int lines) {
    std::string restore = Expand(Capability("sgr0").c_str()) + Expand(Capability("op").c_str()) +
                          Expand(Capability("cnorm").c_str()) + Expand(Capability("rmkx").c_str()) +
                          Expand(Capability("rmcup").c_str());
    // Without a screen of its own to leave, the shell's prompt goes below the game, as after endwin.
    if (!hasAlternateScreen) restore += CursorAddress(lines - 1, 0);
    return restore;
}

}  // namespace arenatown
