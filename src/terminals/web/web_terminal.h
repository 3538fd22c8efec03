#pragma once

#include <array>
#include <string>

#include "console/clock.h"
#include "console/terminal.h"
#include "terminals/shared/plain_transcript.h"

namespace arenatown {

// The terminal of the web page. The page script (page.js) owns the grid's
// rows, the key queue and the timers; this side sends it the rows that
// changed, each as 80 UTF-16 units with the PC characters drawn as Unicode, and
// the text that is new at each wait for the page's log region, and waits,
// without spinning, until the page has a key or a deadline passes.
class WebTerminal : public Terminal {
public:
    WebTerminal(Clock& clock, StatusRowShape status);

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override;

private:
    void DrawChangedRows(const Screen& screen);
    void Announce(const std::string& heard);

    Clock& clock_;
    Screen shown_;
    // Rows the page has never been sent: all of them at the start.
    std::array<bool, kRows> stale_ = MakeAllStale();
    // What a listener hears: the same rule as the plain line mode.
    PlainTranscript transcript_;

    static std::array<bool, kRows> MakeAllStale() {
        std::array<bool, kRows> all{};
        all.fill(true);
        return all;
    }
};

// The page sends each key as one number: a character code below 128, 256
// plus a scan code for a key without a character, 512 plus a letter for Alt
// with that letter, 1024 plus the Unicode code point of any other character
// (the PC character for it, if the PC has one). Returns false for a number
// that stands for no key.
bool KeyFromPage(int number, Key& key);

}  // namespace arenatown
