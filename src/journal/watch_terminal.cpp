/*
 * Runs the game on keys from a journal that is still being written. Screens are held back until
 * the known keys are used up; CatchUp then draws the latest one, and WaitForInput looks at the
 * journal again and again until a key comes or the player's estimated time passes the deadline. A
 * key moves the replay clock to its own recorded time, not to the moment it was found.
 */
#include "journal/watch_terminal.h"

#include <utility>

#include "console/program_exit.h"

namespace arenatown {

WatchTerminal::WatchTerminal(Terminal& inner, JournalFollower& journal, ReplayClock& clock, Clock& realTime,
                             bool viewerKeys, Surroundings surroundings)
    : inner_(inner),
      journal_(journal),
      clock_(clock),
      realTime_(realTime),
      viewerKeys_(viewerKeys),
      surroundings_(std::move(surroundings)) {}

void WatchTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    handOver_.Presented(wait);
    if (wait.kind == Wait::Kind::End && outcome_ == Outcome::Watching) outcome_ = Outcome::GameEnded;
    // An end screen is drawn at once, since a game that ends on the keys already there may never
    // wait again and so never reach CatchUp.
    if (!caughtUp_ && wait.kind != Wait::Kind::End) {
        screen_ = screen;
        cursor_ = cursor;
        wait_ = wait;
        return;
    }
    inner_.Present(screen, cursor, wait);
}

void WatchTerminal::TakeKeys(KeyQueue& keys) { handOver_.Give(Keys(), clock_.Now(), keys); }

void WatchTerminal::WaitForInput(std::optional<Millis> deadline) {
    if (!caughtUp_ && !KeyKnown()) CatchUp();
    for (;;) {
        if (KeyKnown()) {
            // The player took this key already: it is due at once, ending a
            // pause it came during, as in the game.
            const Millis at = Keys().keys[handOver_.Given()].at;
            if (deadline && at >= *deadline) {
                clock_.AdvanceTo(*deadline);
                return;
            }
            clock_.AdvanceTo(at);
            if (deadline) handOver_.ArrivedDuringPause();
            return;
        }
        // Tested before the deadline, so that a player who left during a pause ends the watch
        // without the pause running out first.
        if (SittingOver() && !surroundings_.held()) End(Outcome::PlayerLeft, EndReason::Input);
        if (deadline && PlayerNow() >= *deadline) {
            clock_.AdvanceTo(*deadline);
            return;
        }
        Idle();
        const std::size_t keysBefore = Keys().keys.size();
        if (journal_.Update() == JournalFollower::Change::Broken)
            End(Outcome::JournalBroken, EndReason::Input);
        // Only a new key restarts the estimate, from its recorded time; otherwise the player's
        // time runs on with the real clock.
        if (Keys().keys.size() != keysBefore) {
            playerTimeAt_ = Keys().LastTime();
            realAt_ = realTime_.Now();
        }
    }
}

void WatchTerminal::Beep() {
    if (caughtUp_) inner_.Beep();
}

void WatchTerminal::Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
    if (caughtUp_) inner_.Passing(screen, cursor, entered);
}

// An end counts only if no key follows it: with 40 keys before the last end and 41 in the journal,
// the game has since been resumed.
bool WatchTerminal::SittingOver() const {
    const Journal& journal = Keys();
    return !journal.ends.empty() && journal.ends.back().keysBefore == journal.keys.size() && !KeyKnown();
}

void WatchTerminal::CatchUp() {
    caughtUp_ = true;
    // The journal was last written when the player took its last key; the
    // player's clock has run on since.
    playerTimeAt_ = Keys().LastTime() + journal_.SinceLastWrite();
    realAt_ = realTime_.Now();
    inner_.Present(screen_, cursor_, wait_);
}

// If the player's time stood at 8000 when the real clock showed 500, it is 8250 when that clock
// shows 750.
Millis WatchTerminal::PlayerNow() { return playerTimeAt_ + realTime_.Now() - realAt_; }

void WatchTerminal::Idle() {
    const Millis until = realTime_.Now() + kLookEvery;
    if (!viewerKeys_) {
        surroundings_.sleep(until);
        return;
    }
    inner_.WaitForInput(until);
    inner_.TakeKeys(viewerQueue_);
    while (const auto key = viewerQueue_.Pop())
        if (*key == Key::Char(code::Escape)) End(Outcome::Stopped, EndReason::Escape);
}

void WatchTerminal::End(Outcome outcome, EndReason reason) {
    // Set before the program ends, as EndProgram does not come back here.
    outcome_ = outcome;
    EndProgram(ProgramExit{0, reason});
}

}  // namespace arenatown
