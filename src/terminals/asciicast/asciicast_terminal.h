#pragma once

#include <string_view>

#include "console/clock.h"
#include "console/terminal.h"
#include "terminals/asciicast/xterm_painter.h"

namespace arenatown {

// Where a recording's bytes go, a line at a time: standard output, or the
// page. False once they can go nowhere.
using ByteSink = bool (*)(std::string_view bytes);

// The full screen as an asciicast v2 recording: a header line, then at each
// wait the bytes that would draw the screen on a UTF-8 xterm of 80x25,
// stamped with the clock's time. It reads no keys: only a replay, which
// brings its own, plays on it.
class AsciicastTerminal : public Terminal {
public:
    // `clock` stamps the frames, from its time at the first one.
    AsciicastTerminal(Clock& clock, ByteSink sink) : clock_(clock), sink_(sink) {}
    // The recording's header, first; false if the sink takes none.
    bool Start();

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue&) override {}
    // Nothing comes: the input is gone as soon as the game asks for it.
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;

private:
    void Event(std::string_view bytes);

    Clock& clock_;
    ByteSink sink_;
    XtermPainter painter_;
    Millis start_ = 0;
    bool started_ = false;
    bool gone_ = false;
};

}  // namespace arenatown
