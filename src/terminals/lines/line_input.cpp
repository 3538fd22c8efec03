#include "terminals/lines/line_input.h"

#include <unistd.h>

#include "console/program_exit.h"
#include "console/terminal.h"

namespace arenatown {

std::unique_ptr<LineInput> LineInput::Open(std::string& error) {
    std::unique_ptr<LineInput> input(new LineInput());
    input->terminal_ = isatty(STDIN_FILENO) == 1;
    // Read once, before any handler that restores them is installed.
    if (input->terminal_ && !input->modes_.Save()) {
        error = "arenatown cannot read the settings of its terminal.";
        return nullptr;
    }
    // A script's settings are never changed, so nothing needs restoring at a
    // fatal signal; every write of the line modes gives way to a request to end.
    const auto reach =
        input->terminal_ ? SignalHandlers::Reach::Everything : SignalHandlers::Reach::RequestsOnly;
    if (!input->signals_.Install(reach, SignalHandlers::Again::Interrupts)) {
        error = "arenatown cannot set up its signal handling.";
        return nullptr;
    }
    input->signalsInstalled_ = true;
    if (input->terminal_ && !input->modes_.Enter()) {
        error = "arenatown cannot set up its terminal for reading keys.";
        return nullptr;
    }
    return input;
}

LineInput::~LineInput() {
    modes_.Leave();
    if (!signalsInstalled_) return;
    // The line terminals close only as the program ends.
    signals_.RemoveBeforeExit();
    // Asked to end by a signal: the parent learns so by the way the process ends.
    if (const int signal = SignalHandlers::ExitSignal(); signal != 0) SignalHandlers::EndBySignal(signal);
}

void LineInput::HandleSignals() {
    if (const int exitSignal = SignalHandlers::ExitSignal(); exitSignal != 0)
        EndProgram(ProgramExit{128 + exitSignal});
    // The lines carry on where they were: nothing of the terminal's to leave or show again.
    modes_.MeetStopAndContinue([] {}, [] {});
    SignalHandlers::TakeResized();
}

}  // namespace arenatown
