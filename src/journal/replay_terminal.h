#pragma once

#include <cstddef>
#include <optional>

#include "console/key_queue.h"
#include "console/terminal.h"
#include "journal/journal.h"
#include "journal/key_hand_over.h"
#include "journal/replay_clock.h"

namespace arenatown {

// Plays a journal back through any terminal: the recorded keys go to the
// game, one each time it waits for a key, as a script's do, so that every
// screen is shown as the player saw it.
//
// - Show: at full speed, every screen drawn (a transcript, JSON frames, an
//   asciicast), the journal's time passing at once.
// - ShowAtPace: at the recorded pace divided by `speed`, waiting on the
//   terminal; a key the viewer presses skips to the next wait, Escape stops.
// - Resume: at full speed with nothing drawn, then the game goes to the
//   player on the terminal: its screen, its keys and its clock, and the keys
//   taken from then on are told on to the terminal (a recorder continues the
//   journal).
class ReplayTerminal : public Terminal {
public:
    enum class Mode { Show, ShowAtPace, Resume };
    // How the replay stands, or how it ended.
    enum class Outcome {
        Playing,     // keys of the journal still to come
        Complete,    // the game ended with the journal's last key
        KeysRanOut,  // the game waited for a key the journal does not have
        KeysLeft,    // the game ended before the journal's last key
        Stopped,     // the viewer pressed Escape
        Live,        // resumed: the player has the game
        GameEnded,   // resumed, but the game ended on the journal's keys
    };

    ReplayTerminal(Terminal& inner, const Journal& journal, ReplayClock& clock, Mode mode, double speed = 1);

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;
    void KeyTaken(Key key) override;
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override;

    Outcome outcome() const { return outcome_; }
    // At its pace, from the next key on: a viewer's change of speed while watching.
    void SetSpeed(double speed) { speed_ = speed; }
    // How many of the journal's keys the game has been given.
    std::size_t KeysGiven() const { return handOver_.Given(); }

private:
    bool Live() const { return outcome_ == Outcome::Live; }
    bool KeysLeftToGive() const { return handOver_.KeysLeft(journal_); }
    Millis NextAt() const { return journal_.keys[handOver_.Given()].at; }
    void GoLive();
    // Lets the journal's time reach `at`: at once, or at the pace on the
    // terminal, cut short by a key of the viewer's.
    void LetTimePass(Millis at);

    Terminal& inner_;
    const Journal& journal_;
    ReplayClock& clock_;
    Mode mode_;
    double speed_;
    Outcome outcome_ = Outcome::Playing;
    KeyHandOver handOver_;
    // The screen the game last presented, for the player when the game goes to them.
    Screen screen_;
    Cursor cursor_;
    Wait wait_;
    KeyQueue viewerKeys_;
    SystemClock realTime_;
};

}  // namespace arenatown
