#pragma once

#include "console/clock.h"
#include "console/terminal.h"
#include "journal/journal_output.h"

namespace arenatown {

// Any terminal, with a journal kept of the game played on it: each key the
// game takes, at the time it takes it, and at the end why the game ended.
class RecordingTerminal : public Terminal {
public:
    // Times are `clock`'s, counted from `start`.
    RecordingTerminal(Terminal& inner, JournalOutput& journal, Clock& clock, Millis start)
        : inner_(inner), journal_(journal), clock_(clock), start_(start) {}

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override { inner_.TakeKeys(keys); }
    void WaitForInput(std::optional<Millis> deadline) override { inner_.WaitForInput(deadline); }
    void Beep() override { inner_.Beep(); }
    void KeyTaken(Key key) override;
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override {
        inner_.Passing(screen, cursor, entered);
    }

private:
    Millis Since() { return clock_.Now() - start_; }

    Terminal& inner_;
    JournalOutput& journal_;
    Clock& clock_;
    Millis start_;
    bool ended_ = false;
};

}  // namespace arenatown
