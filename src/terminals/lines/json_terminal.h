#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "terminals/lines/json_frame.h"
#include "terminals/lines/lines_terminal.h"

namespace arenatown {

// The game for programs: one JSON object a line at each wait, with the whole
// screen, the cursor, what the game waits for and figures of its record.
class JsonTerminal : public LinesTerminal {
public:
    // `figures` is asked at every wait; `withColors`: the lines carry the
    // colour runs. A script's pauses pass without waiting. On failure returns
    // null and puts one sentence for the player in `error`.
    static std::unique_ptr<JsonTerminal> Open(SkippingClock& clock, Figures figures, bool withColors,
                                              std::string& error);

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;

private:
    JsonTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock, Figures figures, bool withColors)
        : LinesTerminal(std::move(input), clock), figures_(std::move(figures)), withColors_(withColors) {
        PassScriptPausesAtOnce();
    }

    Figures figures_;
    bool withColors_;
    JsonRows rows_;
    std::uint64_t sequence_ = 0;
};

}  // namespace arenatown
