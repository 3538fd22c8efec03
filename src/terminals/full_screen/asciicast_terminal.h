#pragma once

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/terminal.h"

namespace arenatown {

// The full screen as an asciicast v2 recording on standard output: a header
// line, then at each wait the bytes that would draw the screen on a UTF-8
// xterm of 80x25, stamped with the clock's time. It reads no keys: only a
// replay, which brings its own, plays on it.
class AsciicastTerminal : public Terminal {
public:
    // `clock` stamps the frames, from its time at the first one. On failure
    // returns null and puts one sentence for the player in `error`.
    static std::unique_ptr<AsciicastTerminal> Open(Clock& clock, std::string& error);
    ~AsciicastTerminal() override;

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue&) override {}
    // Nothing comes: the input is gone as soon as the game asks for it.
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;

private:
    struct State;
    explicit AsciicastTerminal(std::unique_ptr<State> state);
    void Event(std::string_view bytes);

    std::unique_ptr<State> state_;
};

}  // namespace arenatown
