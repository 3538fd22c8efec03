/*
 * Keeps a ready-made restore string and the saved terminal settings in static storage, so that the
 * signal path needs only write and tcsetattr. CrashRestoreBytes builds the string with ordinary
 * allocating code, SetCrashRestore copies it to the fixed buffer, and RestoreAfterCrash sends it
 * if the flag is up.
 */
#include "console/curses/crash_restore.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "console/curses/terminfo.h"

namespace arenatown {

namespace {

volatile std::sig_atomic_t gRestoreArmed = 0;
char gRestoreBytes[512];
std::size_t gRestoreLength = 0;
termios gSavedTermios{};

}  // namespace

termios& SavedTermios() { return gSavedTermios; }

std::string CrashRestoreBytes(bool hasAlternateScreen, int lines) {
    std::string restore = Expand(Capability("sgr0").c_str()) + Expand(Capability("op").c_str()) +
                          Expand(Capability("cnorm").c_str()) + Expand(Capability("rmkx").c_str()) +
                          Expand(Capability("rmcup").c_str());
    // Without a screen of its own to leave, the shell's prompt goes below the game, as after endwin.
    if (!hasAlternateScreen) restore += CursorAddress(lines - 1, 0);
    return restore;
}

void SetCrashRestore(const std::string& bytes) {
    // Disarmed while the buffer changes, so that a handler interrupting the copy does not send a
    // mix of old and new bytes.
    const bool armed = gRestoreArmed != 0;
    gRestoreArmed = 0;
    // Bytes past the buffer's 512 are cut off.
    gRestoreLength = bytes.size() < sizeof gRestoreBytes ? bytes.size() : sizeof gRestoreBytes;
    std::memcpy(gRestoreBytes, bytes.data(), gRestoreLength);
    gRestoreArmed = armed ? 1 : 0;
}

void ArmCrashRestore(bool armed) { gRestoreArmed = armed ? 1 : 0; }

void RestoreAfterCrash() {
    if (!gRestoreArmed) return;
    gRestoreArmed = 0;
    const ssize_t ignored = write(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
    (void)ignored;
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

}  // namespace arenatown
