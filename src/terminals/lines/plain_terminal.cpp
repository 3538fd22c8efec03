/*
 * Sends the game out as text: one transcript makes the lines for waits, passing screens and
 * reviews, and the base class gathers and writes them. The base class also holds the keys, and
 * asks about review keys only when a person types.
 */
#include "terminals/lines/plain_terminal.h"

#include <unistd.h>

#include <string>

namespace arenatown {

std::unique_ptr<PlainTerminal> PlainTerminal::Open(SkippingClock& clock, StatusRowShape status,
                                                   Figures figures, std::string& error) {
    auto input = LineInput::Open(error);
    if (!input) return nullptr;
    return std::unique_ptr<PlainTerminal>(
        new PlainTerminal(std::move(input), clock, std::move(status), std::move(figures)));
}

void PlainTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    // Kept for Review, which runs later, from TakeKeys, so the screen must still exist then.
    screen_ = &screen;
    Waiting(wait);
    Write(transcript_.Next(screen, cursor, wait));
}

void PlainTerminal::Beep() {
    // Never into a file or a pipe, whose reader expects printable lines.
    if (FromPerson() && isatty(STDOUT_FILENO) == 1) Write("\a");
}

bool PlainTerminal::IsReviewKey(Key key) const {
    return key == Key::Char(kReviewScreenKey) || key == Key::Char(kReviewFiguresKey);
}

void PlainTerminal::Review(Key key) {
    if (key == Key::Char(kReviewScreenKey)) {
        // Still null if the key comes before the first Present, as caughtUp_ starts out true; the
        // key is then dropped.
        if (screen_ != nullptr) Write(transcript_.Review(*screen_));
        return;
    }
    const RecordFigures record = figures_ ? figures_() : RecordFigures{};
    Write(transcript_.Aside("Gold " + std::to_string(record.gold) + ", health " +
                            std::to_string(record.health) + "\n"));
}

void PlainTerminal::Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
    Write(transcript_.Passing(screen, cursor, entered));
}

}  // namespace arenatown
