#pragma once

#include <termios.h>

#include <string>

namespace arenatown {

// What puts the terminal back when the program dies by a signal, in every
// Unix terminal (the line modes have settings only, no bytes). Everything
// a handler needs is published in advance, so that it can restore with
// async-signal-safe calls only: the terminal settings once, before any
// handler is installed; the bytes whenever they change, into a slot the
// handler is not reading.

// The terminal settings from before the game started. Set once, before the
// handlers are installed, and only read afterwards.
termios& SavedTermios();

// Replaces the bytes the crash path writes; whether it is armed stays as it was.
void SetCrashRestore(const std::string& bytes);
void ArmCrashRestore(bool armed);

// From a signal handler: writes the bytes and puts the saved settings back,
// once, if armed.
void RestoreAfterCrash();

}  // namespace arenatown
