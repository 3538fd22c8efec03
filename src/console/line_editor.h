#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"

namespace arenatown {

// The typed line of ReadNumber as keys edit it, with no screen: the console
// draws `line()` and puts the cursor at `position()`.
class LineEditor {
public:
    static constexpr std::size_t kMaxLength = 255;

    enum class Outcome {
        Editing,  // taken or ignored; reading goes on
        Beep,     // refused with a beep; the line is unchanged
        Ended,    // Enter
        Break,    // Ctrl+C
    };

    Outcome Apply(Key key);

    const std::string& line() const { return line_; }
    // Where the next character goes, 0 to line().size().
    std::size_t position() const { return position_; }
    bool insertMode() const { return insertMode_; }

private:
    Outcome Character(char ch);
    Outcome Extended(unsigned char scan);
    Outcome Tab();
    // Overwrites or appends blanks from the cursor up to `end`.
    Outcome BlankUpTo(std::size_t end);

    std::string line_;
    std::size_t position_ = 0;
    bool insertMode_ = false;
};

}  // namespace arenatown
