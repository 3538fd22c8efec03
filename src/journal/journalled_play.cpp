/*
 * Chooses the clock a game runs on and stacks its terminals: the recorder directly on the given
 * one, the replay outermost, each only when asked for.
 */
#include "journal/journalled_play.h"

namespace arenatown {

JournalledPlay::JournalledPlay(Clock& live, const Journal* journal)
    : journal_(journal), replayClock_(live), clock_(journal ? static_cast<Clock&>(replayClock_) : live) {}

Terminal& JournalledPlay::Wrap(Terminal& terminal, JournalOutput* record, ReplayTerminal::Mode mode,
                               double speed) {
    Terminal* played = &terminal;
    // Resuming records in the journal's own time with a start of 0; otherwise the clock's present
    // reading is the start.
    if (record) {
        if (journal_ && mode == ReplayTerminal::Mode::Resume)
            recorder_.emplace(*played, *record, replayClock_.JournalTime(), 0);
        else
            recorder_.emplace(*played, *record, clock_, clock_.Now());
        played = &*recorder_;
    }
    if (journal_) {
        replay_ = std::make_unique<ReplayTerminal>(*played, *journal_, replayClock_, mode, speed);
        played = replay_.get();
    }
    return *played;
}

}  // namespace arenatown
