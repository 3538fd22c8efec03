#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "console/terminal.h"
#include "virtual_clock.h"

namespace arenatown::testing {

// Thrown when the game waits for a key and the script has none left: the
// test then inspects the grid and the player record.
struct ScriptEnded {};

// A terminal that plays keys from a script on a virtual clock.
//
// Each scripted key comes `delay` milliseconds after the previous one was
// delivered (the first: after the start), so keys with no delay are typed
// ahead, and a key with a delay arrives in the middle of whatever the game is
// doing then, a pause for instance. Keys that find the console's queue full
// wait in the script until there is room.
class ScriptedTerminal : public Terminal {
public:
    explicit ScriptedTerminal(VirtualClock& clock) : clock_(clock) {}

    // Each character of `keys` is one key ("\r" Enter, "\x1b" Escape, ...).
    // Only the first of them carries the delay.
    ScriptedTerminal& Type(std::string_view keys, Millis delay = 0);
    ScriptedTerminal& Press(Key key, Millis delay = 0);
    bool ScriptUsedUp() const { return script_.empty(); }

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override { ++beeps_; }

    int Beeps() const { return beeps_; }
    int Presents() const { return presents_; }
    // What the terminal was last asked to show.
    const Screen& Presented() const { return presented_; }
    const Cursor& PresentedCursor() const { return presentedCursor_; }
    Wait PresentedWait() const { return presentedWait_; }

private:
    struct Event {
        Key key;
        Millis delay;
    };
    // When the next scripted key arrives.
    std::optional<Millis> NextArrival();

    VirtualClock& clock_;
    std::deque<Event> script_;
    // The arrival time of the head of the script, fixed when it became the head.
    std::optional<Millis> headArrival_;
    Millis lastDelivery_ = 0;
    // The head has arrived but found the console's queue full.
    bool headHeldBack_ = false;
    int beeps_ = 0;
    int presents_ = 0;
    Screen presented_;
    Cursor presentedCursor_;
    Wait presentedWait_;
};

}  // namespace arenatown::testing
