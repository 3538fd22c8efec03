/*
 * Turns each wait of the game into one JSON line and passes it to the base class, which gathers
 * and writes it.
 */
#include "terminals/lines/json_terminal.h"

namespace arenatown {

std::unique_ptr<JsonTerminal> JsonTerminal::Open(SkippingClock& clock, Figures figures, bool withColors,
                                                 std::string& error) {
    auto input = LineInput::Open(error);
    if (!input) return nullptr;
    return std::unique_ptr<JsonTerminal>(
        new JsonTerminal(std::move(input), clock, std::move(figures), withColors));
}

void JsonTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    Waiting(wait);
    // Counted up first, so the first line has seq 1.
    Write(JsonFrame(++sequence_, screen, cursor, wait, figures_ ? figures_() : RecordFigures{}, withColors_,
                    &rows_));
}

}  // namespace arenatown
