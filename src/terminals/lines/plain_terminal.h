#pragma once

#include <memory>
#include <string>

#include "terminals/lines/lines_terminal.h"
#include "terminals/lines/plain_transcript.h"

namespace arenatown {

// The game as lines of plain text, for screen readers, braille displays,
// slow lines and scripts: at each wait only the text that is new.
class PlainTerminal : public LinesTerminal {
public:
    // On failure returns null and puts one sentence for the player in `error`.
    static std::unique_ptr<PlainTerminal> Open(SkippingClock& clock, StatusRowShape status,
                                               std::string& error);

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override;

private:
    PlainTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock, StatusRowShape status)
        : LinesTerminal(std::move(input), clock), transcript_(std::move(status)) {}

    PlainTranscript transcript_;
};

}  // namespace arenatown
