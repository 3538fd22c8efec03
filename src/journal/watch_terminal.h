#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "console/key_queue.h"
#include "console/terminal.h"
#include "journal/journal_follower.h"
#include "journal/key_hand_over.h"
#include "journal/replay_clock.h"

namespace arenatown {

// Shows a game that another program is playing and recording, from its
// journal as it grows: the keys already there go to the game at once with
// nothing drawn, then the watcher sees the screen where it stands, and each
// key as soon as the journal has it. The watcher's own keys go nowhere but
// here: Escape stops watching, the others are dropped.
class WatchTerminal : public Terminal {
public:
    enum class Outcome {
        Watching,
        GameEnded,      // the game ended on the player's keys
        PlayerLeft,     // the sitting ended without the game (a hang-up): it may be resumed
        Stopped,        // the watcher pressed Escape
        JournalBroken,  // the file was cut back or stopped being a journal
    };
    // How often the journal is looked at while it does not grow.
    static constexpr Millis kLookEvery = 50;

    // How the watch learns of the world around the journal.
    struct Surroundings {
        // Passes the time until a moment of the real clock, for a watcher
        // without keys.
        std::function<void(Millis)> sleep;
        // Whether a game holds the journal now: one that was cut off and
        // is being resumed has its last sitting's end last until its
        // player's first key.
        std::function<bool()> held;
    };
    // `realTime` is the clock of `inner`'s waits. Without `viewerKeys` the
    // watcher has no keys, and sleeps instead.
    WatchTerminal(Terminal& inner, JournalFollower& journal, ReplayClock& clock, Clock& realTime,
                  bool viewerKeys, Surroundings surroundings);

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override;

    Outcome outcome() const { return outcome_; }

private:
    const Journal& Keys() const { return journal_.Current(); }
    bool KeyKnown() const { return handOver_.KeysLeft(Keys()); }
    bool SittingOver() const;
    void CatchUp();
    // The player's time now, as near as the watcher can tell: the journal's
    // latest time plus the real time since it was written.
    Millis PlayerNow();
    // Waits up to kLookEvery, taking the watcher's keys meanwhile.
    void Idle();
    [[noreturn]] void End(Outcome outcome, EndReason reason);

    Terminal& inner_;
    JournalFollower& journal_;
    ReplayClock& clock_;
    Clock& realTime_;
    bool viewerKeys_;
    Surroundings surroundings_;
    Outcome outcome_ = Outcome::Watching;
    KeyHandOver handOver_;
    // The keys there at the start go to the game at once, drawn at the end.
    bool caughtUp_ = false;
    // Where the player's time stood at a moment of the real clock.
    Millis playerTimeAt_ = 0;
    Millis realAt_ = 0;
    Screen screen_;
    Cursor cursor_;
    Wait wait_;
    KeyQueue viewerQueue_;
};

}  // namespace arenatown
