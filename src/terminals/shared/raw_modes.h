#pragma once

#include <termios.h>

#include <functional>

namespace arenatown {

// Standard input's settings while the game reads keys, and what a stop and a
// continue do to them, for both Unix terminals: the full screen and the line
// modes at a terminal. The game's modes read each key as it comes, unechoed,
// Enter as CR, with the interrupt and quit keys (Ctrl+C, Ctrl+\) as keys for
// the game, while the suspend key (Ctrl+Z) stops it as in any other program.
// The settings to put back are read once, into SavedTermios, which the crash
// path restores from at a signal that ends the program.
class RawModes {
public:
    // Reads the settings to put back; before any handler that restores them is installed.
    bool Save();
    // Sets the game's modes and arms the crash path; false if the terminal refused them.
    bool Enter();
    // Puts the saved settings back and disarms the crash path. Waits for
    // the output to drain first unless `drain` is false, or the game is
    // asked to end (output nobody reads would hold it up).
    void Leave(bool drain = true);
    bool Entered() const { return entered_; }

    // Meets the stop request and the continue that came, if any. A stop
    // request (the suspend key, SIGTSTP) calls `leave` for the terminal's
    // own state, puts the saved settings back, stops the process until it
    // is continued, and sets the game's modes again. A continue after a
    // stop from outside (SIGSTOP), where whoever had the terminal meanwhile
    // may have changed its settings, sets the game's modes again. Either
    // way `back` is called then, once, to show the game again.
    void MeetStopAndContinue(const std::function<void()>& leave, const std::function<void()>& back);

private:
    bool SetGameModes(int when);
    bool entered_ = false;
};

// `user` with the game's modes on.
termios GameModes(termios user);

}  // namespace arenatown
