#pragma once

#include <optional>

#include "console/clock.h"
#include "console/key_queue.h"
#include "console/screen.h"

namespace arenatown {

// What the game does right after a screen is presented: the terminal may
// show it (a line front-end echoes typing, a bot front-end reports it).
struct Wait {
    enum class Kind {
        Key,     // a key, as a scene or "any key" waits for it
        Number,  // a key of a typed line, the line editor's cursor shown
        Pause,   // up to `seconds`, ended early by a key
        End,     // nothing more: the program is ending
    };
    Kind kind = Kind::Key;
    int seconds = 0;
    friend bool operator==(const Wait&, const Wait&) = default;
};

// What the console needs of a terminal. The console calls Present only when
// the game is about to wait, so a whole scene arrives in one refresh.
class Terminal {
public:
    virtual ~Terminal() = default;
    // Makes the terminal show `screen` and `cursor` before the game does `wait`;
    // costs next to nothing when they are unchanged.
    virtual void Present(const Screen& screen, const Cursor& cursor, Wait wait) = 0;
    // Moves the keys that have already arrived into `keys`, without waiting and
    // in order, as many as it has room for; the rest stay with the terminal,
    // and one that arrives while the queue is full is told by NoteHeldBack.
    virtual void TakeKeys(KeyQueue& keys) = 0;
    // Returns when input may have arrived or the monotonic `deadline` has passed
    // (no deadline: as long as it takes); throws ProgramExit once the input is gone.
    virtual void WaitForInput(std::optional<Millis> deadline) = 0;
    // Sounds the terminal's bell.
    virtual void Beep() = 0;
};

// Thrown by ExitProgram (and by a terminal whose input is gone); only main and
// the test driver catch it, so destructors restore the terminal on the way out.
struct ProgramExit {
    int status = 0;
};

}  // namespace arenatown
