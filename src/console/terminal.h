#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "console/accepts.h"
#include "console/clock.h"
#include "console/key_queue.h"
#include "console/screen.h"

namespace arenatown {

// Why the game ended.
enum class EndReason {
    Escape,  // the player left with Escape
    Death,   // the player died in the arena
    Break,   // Ctrl+C in a typed amount, then "Hit any key"
    Input,   // the keys ran out: the end of a script, a terminal hung up
    Signal,  // a signal, or the output gone
};

// The reason's word, as the JSON lines and the journals write it.
constexpr const char* EndReasonName(EndReason reason) {
    switch (reason) {
        case EndReason::Escape:
            return "escape";
        case EndReason::Death:
            return "death";
        case EndReason::Break:
            return "break";
        case EndReason::Input:
            return "input";
        case EndReason::Signal:
            break;
    }
    return "signal";
}

// The typed line of an amount as the line editor holds it.
struct TypedLine {
    std::string_view text;     // valid until the wait is over
    std::size_t position = 0;  // where the next character goes, 0 to text.size()
    std::uint64_t serial = 0;  // one more for each line read: tells a line asked again from the last
    // Where the text starts on the screen, right after its prompt.
    int row = 1;
    int column = 1;
    friend bool operator==(const TypedLine&, const TypedLine&) = default;
};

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
    // The keys that act on the screen, as its scene declares them.
    Accepts accepts{};
    // With Number: the line being typed.
    TypedLine typed{};
    // With End: why.
    EndReason end = EndReason::Escape;
    // How many keys the game has taken so far; the console fills it in.
    std::uint64_t keys = 0;

    // The last wait, at the end of the program.
    static constexpr Wait Ended(EndReason why) {
        Wait wait{Kind::End};
        wait.accepts = Accepts{Accepts::Kind::None};
        wait.end = why;
        return wait;
    }
    friend bool operator==(const Wait&, const Wait&) = default;
};

// The wait kinds' names in the order of Wait::Kind, which is also their
// number: the JSON lines and the web page carry them (the page's copy is
// checked against this one).
inline constexpr const char* kWaitKindNames[] = {"key", "number", "pause", "end"};
static_assert(std::size(kWaitKindNames) == static_cast<std::size_t>(Wait::Kind::End) + 1);
constexpr const char* WaitKindName(Wait::Kind kind) { return kWaitKindNames[static_cast<std::size_t>(kind)]; }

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
    // (no deadline: as long as it takes); ends the program once the input is gone.
    virtual void WaitForInput(std::optional<Millis> deadline) = 0;
    // Sounds the terminal's bell.
    virtual void Beep() = 0;
    // The game has taken `key` from the queue, the keys in the order taken:
    // a journal of them replays the game.
    virtual void KeyTaken(Key key) { static_cast<void>(key); }
    // Called with no wait between: rows of `screen` are about to go (the
    // console clears it or scrolls the window), or a typed line has just
    // been entered (`entered`, as the editor held it at Enter or Ctrl+C). A
    // terminal that writes everything the screen showed takes what is new
    // now; the others need do nothing.
    virtual void Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
        (void)screen, (void)cursor, (void)entered;
    }
};

// How the program ends: from ExitProgram, or from a terminal whose input is
// gone (see EndProgram); only main and the test driver take it.
struct ProgramExit {
    int status = 0;
    // Ended by the game itself, it says why; from elsewhere it is a signal
    // unless the ender says otherwise.
    EndReason reason = EndReason::Signal;
};

}  // namespace arenatown
