/*
 * Feeds the game a journal's keys in place of typed ones, standing between it and another
 * terminal. Each wait moves the journal's time to the next key or to the end of the pause,
 * whichever is sooner, and TakeKeys then hands over a key that has come due. Once the outcome is
 * Live, calls pass straight to the inner terminal.
 */
#include "journal/replay_terminal.h"

#include "console/program_exit.h"

namespace arenatown {

ReplayTerminal::ReplayTerminal(Terminal& inner, const Journal& journal, ReplayClock& clock, Mode mode,
                               double speed)
    : inner_(inner), journal_(journal), clock_(clock), mode_(mode), speed_(speed) {}

void ReplayTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    handOver_.Presented(wait);
    if (wait.kind == Wait::Kind::End && outcome_ == Outcome::Playing) {
        if (mode_ == Mode::Resume)
            outcome_ = Outcome::GameEnded;
        else
            outcome_ = KeysLeftToGive() ? Outcome::KeysLeft : Outcome::Complete;
    }
    // A resumed game that ends on the journal's keys is not Live either, so its end screen is held
    // here and never drawn.
    if (mode_ == Mode::Resume && !Live()) {
        screen_ = screen;
        cursor_ = cursor;
        wait_ = wait;
        return;
    }
    inner_.Present(screen, cursor, wait);
}

void ReplayTerminal::TakeKeys(KeyQueue& keys) {
    if (Live()) {
        inner_.TakeKeys(keys);
        return;
    }
    handOver_.Give(journal_, clock_.Now(), keys);
}

void ReplayTerminal::WaitForInput(std::optional<Millis> deadline) {
    if (Live()) {
        inner_.WaitForInput(deadline);
        return;
    }
    if (!KeysLeftToGive()) {
        if (deadline) {
            LetTimePass(*deadline);
        } else if (mode_ == Mode::Resume) {
            // This draws the held screen first, so that the player sees what the game asks before
            // the terminal waits.
            GoLive();
            inner_.WaitForInput(deadline);
        } else {
            outcome_ = Outcome::KeysRanOut;
            EndProgram(ProgramExit{0, EndReason::Input});
        }
        return;
    }
    const Millis at = NextAt();
    // With the deadline at 500, a key at 500 lets the pause run out, while one at 499 cuts it
    // short.
    if (deadline && at >= *deadline) {
        LetTimePass(*deadline);
        return;
    }
    LetTimePass(at);
    // A key that came during a pause ends it, and waits for the next screen.
    if (deadline) handOver_.ArrivedDuringPause();
}

void ReplayTerminal::Beep() {
    if (mode_ == Mode::Resume && !Live()) return;
    inner_.Beep();
}

void ReplayTerminal::Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
    if (mode_ == Mode::Resume && !Live()) return;
    inner_.Passing(screen, cursor, entered);
}

void ReplayTerminal::KeyTaken(Key key) {
    // While resuming, the journal has the keys already.
    if (Live()) inner_.KeyTaken(key);
}

void ReplayTerminal::GoLive() {
    outcome_ = Outcome::Live;
    // The journal goes on after everything it holds, the end of the last sitting too.
    clock_.AdvanceTo(journal_.LastTime());
    // The clock must reach the journal's last time before this, as live times count on from there:
    // after 9000, a key 200 later is stamped 9200.
    clock_.GoLive();
    inner_.Present(screen_, cursor_, wait_);
}

void ReplayTerminal::LetTimePass(Millis at) {
    const Millis span = at - clock_.Now();
    if (mode_ == Mode::ShowAtPace && span > 0) {
        // Speed changes only the real wait: a span of 1000 at speed 2 takes 500, yet the journal's
        // time still moves by 1000.
        const Millis realEnd = realTime_.Now() + static_cast<Millis>(static_cast<double>(span) / speed_);
        bool skip = false;
        while (!skip && realTime_.Now() < realEnd) {
            inner_.WaitForInput(realEnd);
            inner_.TakeKeys(viewerKeys_);
            // The queue is emptied even after a skip, so that an Escape typed behind another key
            // still stops the replay.
            while (const auto key = viewerKeys_.Pop()) {
                if (*key == Key::Char(code::Escape)) {
                    outcome_ = Outcome::Stopped;
                    EndProgram(ProgramExit{0, EndReason::Escape});
                }
                skip = true;
            }
        }
    }
    clock_.AdvanceTo(at);
}

}  // namespace arenatown
