#pragma once

#include <termios.h>

#include <string>

namespace arenatown {

// What puts the terminal back when the program dies by a signal: the bytes
// and the terminal settings are set up in advance, so that a signal handler
// can restore with async-signal-safe calls only.

// The terminal settings from before the game started.
termios& SavedTermios();

// The bytes that leave the game's screen modes: colours and attributes off,
// cursor shown, keypad and alternate screen left, and, without an alternate
// screen, the cursor on the last of `lines` rows.
std::string CrashRestoreBytes(bool hasAlternateScreen, int lines);

// Replaces the bytes the crash path writes; whether it is armed stays as it was.
void SetCrashRestore(const std::string& bytes);
void ArmCrashRestore(bool armed);

// From a signal handler: writes the bytes and puts the saved settings back,
// once, if armed.
void RestoreAfterCrash();

}  // namespace arenatown
