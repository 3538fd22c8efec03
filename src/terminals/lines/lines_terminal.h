#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "terminals/lines/key_source.h"
#include "terminals/lines/line_input.h"
#include "terminals/lines/skipping_clock.h"
#include "terminals/shared/key_reader.h"

namespace arenatown {

// What the plain and the JSON terminals share: keys from standard input,
// lines to standard output.
//
// A person's keys reach the game as they arrive, so pauses last their time
// unless a key is pressed during them. A script's keys are handed over one at
// a time, each only once the game waits for a key, so every screen is shown
// as a person typing after it would see it; a pause with more keys already
// typed ends at once. The end of a script ends the game with status 0.
class LinesTerminal : public Terminal {
public:
    ~LinesTerminal() override;
    LinesTerminal(const LinesTerminal&) = delete;
    LinesTerminal& operator=(const LinesTerminal&) = delete;

    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    // A bell is a control character: the line modes stay silent.
    void Beep() override {}

protected:
    LinesTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock);
    // From now on a pause of a script passes on the game's clock alone,
    // without waiting for a key to end it.
    void PassScriptPausesAtOnce() { pausesOnGameClock_ = true; }
    // Whether `key`, typed by a person, is the terminal's own and never
    // reaches the game; Review then takes it, in its place among the keys:
    // once the game has taken and shown the keys typed before it.
    virtual bool IsReviewKey(Key key) const {
        (void)key;
        return false;
    }
    virtual void Review(Key key) { (void)key; }
    // Whether a person types the keys at a terminal.
    bool FromPerson() const { return source_ == KeySource::Person; }
    // Called by Present: the game is about to do `wait`.
    void Waiting(Wait wait);
    // Writes all of `bytes` to standard output, gathered until the game may
    // wait (for a key, in a pause, or as it ends) so that a game from a file
    // costs few writes, and a reader still has every line before the game
    // waits for the answer. Never throws: once the reader has gone, the next
    // wait ends the game.
    void Write(std::string_view bytes);

private:
    void Flush();
    void Pump();
    void HandOver(KeyQueue& keys);

    std::unique_ptr<LineInput> input_;
    SkippingClock& clock_;
    KeySource source_;
    KeyReader reader_;
    bool mayHandOver_ = false;
    bool outputGone_ = false;
    std::string unwritten_;
    bool pausesOnGameClock_ = false;
    // Keys handed to the game, and whether the last wait came after it took them all.
    std::uint64_t handedOver_ = 0;
    bool caughtUp_ = true;
};

}  // namespace arenatown
