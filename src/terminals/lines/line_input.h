#pragma once

#include <memory>
#include <string>

#include "terminals/shared/raw_modes.h"
#include "terminals/shared/signals.h"

namespace arenatown {

// Standard input's settings and the signals, for the line modes. A terminal
// is read in the game's modes (raw_modes.h), one key at a time with no echo
// and no Enter needed; its settings are put back when this object goes, at a
// stop (and the game's again on continuing), and by the crash path at any
// signal that ends the program. A
// request to end (SIGTERM, SIGINT, SIGHUP) is turned into ProgramExit in the
// waiting loop, so that the same destructors run, and the process then ends
// by that signal; the same request again only hurries that along, so that
// the last line is still written, once. One LineInput is made a process,
// and it goes only as the program ends.
class LineInput {
public:
    // On failure returns null and puts one sentence for the player in `error`.
    static std::unique_ptr<LineInput> Open(std::string& error);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // Whether a person types the keys at a terminal.
    bool FromTerminal() const { return terminal_; }
    // The pipe the signal handlers wake a wait through.
    int WakeFd() const { return signals_.WakeFd(); }
    void DrainWake() { signals_.DrainWake(); }

    // Does what the signals that came ask for: ends the program (EndProgram) for a
    // request to end, stops the process for a stop request, puts the raw
    // settings back after a continue.
    void HandleSignals();

private:
    LineInput() = default;

    bool terminal_ = false;
    RawModes modes_;
    SignalHandlers signals_;
    bool signalsInstalled_ = false;
};

}  // namespace arenatown
