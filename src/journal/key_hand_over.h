#pragma once

#include <cstddef>

#include "console/clock.h"
#include "console/key_queue.h"
#include "console/terminal.h"
#include "journal/journal.h"

namespace arenatown {

// How a journal's keys reach the game when it is played back, watched or
// resumed: the next key only while the game waits for a key or an amount
// and once its time has come, and one that came due during a pause told as
// held back, as a key typed then was.
class KeyHandOver {
public:
    // The game presented a screen with this wait.
    void Presented(const Wait& wait) {
        mayHandOver_ = wait.kind == Wait::Kind::Key || wait.kind == Wait::Kind::Number;
    }
    // The next key came due during a pause, which it ends.
    void ArrivedDuringPause() { arrivalToTell_ = true; }

    // Puts the next of `journal`'s keys into the queue if it is due at `now`.
    void Give(const Journal& journal, Millis now, KeyQueue& queue) {
        if (arrivalToTell_) {
            queue.NoteHeldBack();
            arrivalToTell_ = false;
        }
        if (mayHandOver_ && KeysLeft(journal) && journal.keys[next_].at <= now) {
            queue.Push(journal.keys[next_].key);
            ++next_;
            mayHandOver_ = false;
        }
    }

    std::size_t Given() const { return next_; }
    bool KeysLeft(const Journal& journal) const { return next_ < journal.keys.size(); }

private:
    std::size_t next_ = 0;
    // The game waits for a key: the next one due may go to it.
    bool mayHandOver_ = false;
    bool arrivalToTell_ = false;
};

}  // namespace arenatown
