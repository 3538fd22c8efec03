/*
 * Runs each presented screen through a plain transcript and gathers the text for a test to
 * collect, while noting in the arriving keys whether a typed line has ended, which the next
 * Present passes on.
 */
#pragma once

#include <string>
#include <utility>

#include "scripted_terminal.h"
#include "terminals/lines/plain_transcript.h"

namespace arenatown::testing {

// A scripted terminal that also keeps what plain mode would write.
class PlainRecorder : public ScriptedTerminal {
public:
    explicit PlainRecorder(VirtualClock& clock) : ScriptedTerminal(clock) {}

    // The exchange clears the flag, so one Enter is reported to a single Present.
    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override {
        ScriptedTerminal::Present(screen, cursor, wait);
        output_ += transcript_.Next(screen, cursor, wait, std::exchange(lineEnded_, false));
    }
    // Keys pass through a local queue so that only new arrivals are examined, not those already
    // waiting in `keys`.
    void TakeKeys(KeyQueue& keys) override {
        KeyQueue arrived;
        ScriptedTerminal::TakeKeys(arrived);
        while (const auto key = arrived.Pop()) {
            if (*key == Key::Char(code::Enter) || *key == Key::Char(code::CtrlC)) lineEnded_ = true;
            keys.Push(*key);
        }
    }
    // What was written since the last call.
    std::string TakeOutput() { return std::exchange(output_, ""); }

private:
    // Kept for the recorder's whole life, since what counts as new depends on the screens
    // presented before.
    PlainTranscript transcript_{StatusRowShape{23, " Gold:"}};
    bool lineEnded_ = false;
    std::string output_;
};

}  // namespace arenatown::testing
