#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/key_queue.h"
#include "console/random_source.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace arenatown {

// The 80x25 text console the game is written against. It keeps its own model
// of the screen, applies every writing rule there, and mirrors it on the
// terminal only when the game waits.
class Console {
public:
    Console(Terminal& terminal, Clock& clock, RandomSource& random);

    void ClearScreen();
    void SetColors(int foreground, int background);
    void MoveCursor(int row, int column);
    void PrintText(std::string_view text);
    void PrintLine(std::string_view text = "");
    void PrintNumber(std::int16_t value, bool endLine = false);
    void PrintNumber(float value, bool endLine = false);
    // Returns at once: "" when no key waits, else the oldest key as KeyText gives it.
    std::string PollKey();
    std::int16_t ReadNumber(std::string_view prompt);
    void Pause(int seconds);
    void SeedRandom();
    float Random();
    // Ends the game; `why` is told to the terminal with the last screen.
    [[noreturn]] void ExitProgram(EndReason why = EndReason::Escape);

    // PollKey until it returns a key, blocking instead of spinning; `accepts`
    // is what the screen's scene declares acts on it.
    std::string WaitKey(Accepts accepts);
    // Hands the model to the terminal, with the count of keys taken; done
    // before every wait and at the end.
    void Present(Wait wait);

    const Screen& screen() const { return screen_; }
    const Cursor& cursor() const { return cursor_; }
    Attribute CurrentAttribute() const { return attribute_; }
    std::size_t QueuedKeys() const { return keys_.Size(); }

private:
    // Writes text by the fit rule and the writing steps, with no line end.
    void Write(std::string_view text);
    // Writes text where the cursor stands, wrapping at the row's end, with no fit rule.
    void Place(std::string_view text);
    void LineEnd();
    Cell Blank() const { return Cell{' ', attribute_}; }
    void TakeArrivedKeys();
    std::optional<Key> TakeKey();
    // Blocks until a key is queued; `wait` says who waits.
    void WaitUntilKeyQueued(const Wait& wait);
    // The terminal's wait for input, which starts a new wait for the bell.
    void WaitForInput(std::optional<Millis> deadline);
    // The terminal's bell, at most once between waits.
    void Bell();
    std::string ReadLine();
    // Draws the typed line from where it started, blanking what a shorter line
    // left behind, and puts the cursor at `position` in it.
    void DrawTypedLine(const std::string& line, std::size_t position);
    [[noreturn]] void Break();

    Terminal& terminal_;
    Clock& clock_;
    RandomSource& random_;
    Screen screen_;
    Cursor cursor_;
    Attribute attribute_ = kInitialAttribute;
    KeyQueue keys_;
    std::uint64_t keysTaken_ = 0;
    std::uint64_t linesRead_ = 0;
    // Where the typed line being read starts, and how many cells it covers.
    Cursor lineStart_;
    std::size_t lineCells_ = 0;
    // The bell has rung since the game last waited for input.
    bool bellRung_ = false;
};

}  // namespace arenatown
