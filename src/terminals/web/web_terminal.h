#pragma once

#include <array>

#include "console/clock.h"
#include "console/terminal.h"

namespace arenatown {

// The terminal of the web page. The page script (page.js) owns the grid's
// rows, the key queue and the timers; this side sends it the rows that
// changed and waits, without spinning, until the page has a key or a
// deadline passes.
class WebTerminal : public Terminal {
public:
    explicit WebTerminal(Clock& clock) : clock_(clock) {}

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;

private:
    Clock& clock_;
    Screen shown_;
    // Rows the page has never been sent: all of them at the start.
    std::array<bool, kRows> stale_ = MakeAllStale();

    static std::array<bool, kRows> MakeAllStale() {
        std::array<bool, kRows> all{};
        all.fill(true);
        return all;
    }
};

// The page sends each key as one number: a character code below 256, 256 plus
// a scan code for a key without a character, 512 plus a letter for Alt with
// that letter. Returns false for a number that stands for no key.
bool KeyFromPage(int number, Key& key);

}  // namespace arenatown
