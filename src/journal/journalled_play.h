#pragma once

#include <memory>
#include <optional>

#include "console/clock.h"
#include "console/terminal.h"
#include "journal/journal.h"
#include "journal/journal_output.h"
#include "journal/recording_terminal.h"
#include "journal/replay_clock.h"
#include "journal/replay_terminal.h"

namespace arenatown {

// The journal's part of a game, put together the one way every entry point
// needs: the game's clock, and its terminal wrapped by a recorder and a
// replay. The recorder sits under the replay so that the keys a resumed
// game is given from its journal are told on to the journal written on only
// once the player has the game (the replay tells nothing before).
class JournalledPlay {
public:
    // A game played back from `journal` (none: a new game) on `live` time.
    // Both outlive this.
    JournalledPlay(Clock& live, const Journal* journal);

    // The clock a terminal that shows a replay at its own time is given.
    ReplayClock& replayClock() { return replayClock_; }
    // The clock the game runs on: the journal's while one is played back.
    Clock& clock() { return clock_; }

    // The terminal the game is played on: `terminal` with `record` (if
    // any) written as the game goes and the journal (if any) played back in
    // `mode`. A resumed journal goes on in its own time; a new one starts
    // at 0. Called once; `terminal` and `record` outlive this.
    Terminal& Wrap(Terminal& terminal, JournalOutput* record, ReplayTerminal::Mode mode, double speed = 1);

    // The replay, once wrapped with a journal; none otherwise.
    const ReplayTerminal* replay() const { return replay_.get(); }
    // The same, for a viewer that changes its speed while it plays.
    ReplayTerminal* replay() { return replay_.get(); }

private:
    const Journal* journal_;
    ReplayClock replayClock_;
    Clock& clock_;
    std::optional<RecordingTerminal> recorder_;
    // On the heap: it holds a screen and a key queue of its own (12 KB),
    // which on the caller's frame would be stack pages written in every game.
    std::unique_ptr<ReplayTerminal> replay_;
};

}  // namespace arenatown
