#pragma once

#include <termios.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "console/clock.h"

namespace arenatown {

// Standard input for the line modes. A terminal is read raw, one key at a
// time with no echo and no Enter needed, and its settings are put back when
// this object goes, at a fatal signal too. Exit signals (SIGTERM, SIGINT,
// SIGHUP) are turned into ProgramExit in the waiting loop, so that the same
// destructors run.
class LineInput {
public:
    // On failure returns null and puts one sentence for the player in `error`.
    static std::unique_ptr<LineInput> Open(std::string& error);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // Whether a person types the keys at a terminal.
    bool FromTerminal() const { return terminal_; }

    enum class Ready { Input, Timeout };
    // Waits for input (or its end) to be readable, or until `timeout` ms pass
    // (none: as long as it takes). Throws ProgramExit for an exit signal.
    Ready Wait(std::optional<Millis> timeout);
    enum class Got { Everything, Limit, End };
    // Appends the bytes that have arrived to `bytes`, at most `most` of them,
    // without waiting: Everything there was, up to the Limit (more may wait),
    // or all up to the End of the input.
    Got Read(std::string& bytes, std::size_t most);

    // Throws ProgramExit if an exit signal has come: for a script that never
    // lets the game wait, too.
    void ThrowOnSignal();

private:
    LineInput() = default;

    bool terminal_ = false;
    bool raw_ = false;
    termios saved_{};
    int wakeRead_ = -1;
};

}  // namespace arenatown
