#include "terminals/shared/raw_modes.h"

#include <unistd.h>

#include "terminals/shared/crash_restore.h"
#include "terminals/shared/signals.h"

namespace arenatown {

termios GameModes(termios user) {
    user.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    user.c_lflag &= ~static_cast<tcflag_t>(ICANON | IEXTEN | ECHO | ECHONL);
    // Signal keys stay on for the suspend key alone, whichever the user set:
    // the game takes Ctrl+C and Ctrl+\ as keys (the amount editor's break).
    user.c_lflag |= ISIG;
    user.c_cc[VINTR] = _POSIX_VDISABLE;
    user.c_cc[VQUIT] = _POSIX_VDISABLE;
    user.c_cc[VMIN] = 1;
    user.c_cc[VTIME] = 0;
    // Output processing stays, so that a newline still starts a new line.
    return user;
}

bool RawModes::Save() { return tcgetattr(STDIN_FILENO, &SavedTermios()) == 0; }

bool RawModes::SetGameModes(int when) {
    const termios modes = GameModes(SavedTermios());
    return tcsetattr(STDIN_FILENO, when, &modes) == 0;
}

bool RawModes::Enter() {
    // Keys typed before this one wait to be read: no flush, no drain.
    if (!SetGameModes(TCSANOW)) return false;
    entered_ = true;
    ArmCrashRestore(true);
    return true;
}

void RawModes::Leave(bool drain) {
    if (!entered_) return;
    entered_ = false;
    ArmCrashRestore(false);
    drain = drain && SignalHandlers::ExitSignal() == 0;
    if (!drain || tcsetattr(STDIN_FILENO, TCSADRAIN, &SavedTermios()) != 0)
        tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios());
}

void RawModes::MeetStopAndContinue(const std::function<void()>& leave, const std::function<void()>& back) {
    const bool wasEntered = entered_;
    bool resumed = false;
    if (SignalHandlers::TakeStopRequest()) {
        leave();
        Leave();
        SignalHandlers::StopProcess();
        if (wasEntered) Enter();
        resumed = true;
    }
    if (SignalHandlers::TakeContinued()) {
        if (entered_) SetGameModes(TCSANOW);
        resumed = true;
    }
    if (resumed) back();
}

}  // namespace arenatown
