#pragma once

#include <string>
#include <utility>

#include "scripted_terminal.h"
#include "terminals/shared/plain_transcript.h"

namespace arenatown::testing {

// A scripted terminal that also keeps what plain mode would write.
class PlainRecorder : public ScriptedTerminal {
public:
    explicit PlainRecorder(VirtualClock& clock) : ScriptedTerminal(clock) {}

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override {
        ScriptedTerminal::Present(screen, cursor, wait);
        output_ += transcript_.Next(screen, cursor, wait);
    }
    void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) override {
        output_ += transcript_.Passing(screen, cursor, entered);
    }
    // What was written since the last call.
    std::string TakeOutput() { return std::exchange(output_, ""); }

private:
    PlainTranscript transcript_{StatusRowShape{23, " Gold:"}};
    std::string output_;
};

}  // namespace arenatown::testing
