#include "terminals/lines/line_input.h"

#include <unistd.h>

#include "console/program_exit.h"
#include "console/terminal.h"
#include "terminals/shared/crash_restore.h"

namespace arenatown {

namespace {

// Keys one by one as they are pressed, unseen; Ctrl+C a key like any other.
// Output processing stays, so that a newline still starts a new line.
termios RawSettings(termios settings) {
    settings.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return settings;
}

}  // namespace

std::unique_ptr<LineInput> LineInput::Open(std::string& error) {
    std::unique_ptr<LineInput> input(new LineInput());
    input->terminal_ = isatty(STDIN_FILENO) == 1;
    // Read once, before any handler that restores them is installed.
    if (input->terminal_ && tcgetattr(STDIN_FILENO, &input->saved_) != 0) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }
    SavedTermios() = input->saved_;
    // A script's settings are never changed, so nothing needs restoring at a
    // fatal signal; every write of the line modes gives way to a request to end.
    const auto reach =
        input->terminal_ ? SignalHandlers::Reach::Everything : SignalHandlers::Reach::RequestsOnly;
    if (!input->signals_.Install(reach, SignalHandlers::Again::Interrupts)) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }
    input->signalsInstalled_ = true;
    if (input->terminal_) {
        const termios raw = RawSettings(input->saved_);
        if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
            error = "arenatown cannot set up its terminal for reading keys.";
            return nullptr;
        }
        input->raw_ = true;
        ArmCrashRestore(true);
    }
    return input;
}

void LineInput::Raw() {
    const termios raw = RawSettings(saved_);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void LineInput::Restore() {
    // Output nobody reads would hold a drain up: not while the game is asked to end.
    const bool drain = SignalHandlers::ExitSignal() == 0;
    if (!drain || tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_) != 0) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

LineInput::~LineInput() {
    if (raw_) {
        ArmCrashRestore(false);
        Restore();
    }
    if (!signalsInstalled_) return;
    // The line terminals close only as the program ends.
    signals_.RemoveBeforeExit();
    // Asked to end by a signal: the parent learns so by the way the process ends.
    if (const int signal = SignalHandlers::ExitSignal(); signal != 0) SignalHandlers::EndBySignal(signal);
}

void LineInput::HandleSignals() {
    if (const int exitSignal = SignalHandlers::ExitSignal(); exitSignal != 0)
        EndProgram(ProgramExit{128 + exitSignal});
    if (SignalHandlers::TakeStopRequest()) {
        if (raw_) {
            ArmCrashRestore(false);
            Restore();
        }
        SignalHandlers::StopProcess();
        if (raw_) {
            Raw();
            ArmCrashRestore(true);
        }
    }
    // Stopped from outside: whoever had the terminal meanwhile may have changed its settings.
    if (SignalHandlers::TakeContinued() && raw_) Raw();
    SignalHandlers::TakeResized();
}

}  // namespace arenatown
