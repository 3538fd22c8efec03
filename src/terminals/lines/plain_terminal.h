#pragma once

#include <memory>
#include <string>

#include "terminals/lines/lines_terminal.h"
#include "terminals/lines/record_figures.h"
#include "terminals/shared/plain_transcript.h"

namespace arenatown {

// Ctrl+R says the whole screen again and Ctrl+T the gold and health, when a
// person types at a terminal: keys that no screen of the game acts on and
// that screen readers leave to the program.
inline constexpr char kReviewScreenKey = 18;
inline constexpr char kReviewFiguresKey = 20;

// The game as lines of plain text, for screen readers, braille displays,
// slow lines and scripts: at each wait only the text that is new. From a
// terminal the review keys above say again what is shown, without reaching
// the game; from a pipe they are keys like any other.
class PlainTerminal : public LinesTerminal {
public:
    // `figures` is asked at Ctrl+T. On failure returns null and puts one
    // sentence for the player in `error`.
    static std::unique_ptr<PlainTerminal> Open(SkippingClock& clock, StatusRowShape status, Figures figures,
                                               std::string& error);

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override;
    // From a terminal, the terminal's bell.
    void Beep() override;

protected:
    bool IsReviewKey(Key key) const override;
    void Review(Key key) override;

private:
    PlainTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock, StatusRowShape status,
                  Figures figures)
        : LinesTerminal(std::move(input), clock),
          transcript_(std::move(status)),
          figures_(std::move(figures)) {}

    PlainTranscript transcript_;
    Figures figures_;
    // The console's screen, once it has been presented.
    const Screen* screen_ = nullptr;
};

}  // namespace arenatown
