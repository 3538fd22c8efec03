#include "terminals/lines/plain_terminal.h"

namespace arenatown {

std::unique_ptr<PlainTerminal> PlainTerminal::Open(SkippingClock& clock, StatusRowShape status,
                                                   std::string& error) {
    auto input = LineInput::Open(error);
    if (!input) return nullptr;
    return std::unique_ptr<PlainTerminal>(new PlainTerminal(std::move(input), clock, std::move(status)));
}

void PlainTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    Waiting(wait);
    Write(transcript_.Next(screen, cursor, wait));
}

void PlainTerminal::Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
    Write(transcript_.Passing(screen, cursor, entered));
}

}  // namespace arenatown
