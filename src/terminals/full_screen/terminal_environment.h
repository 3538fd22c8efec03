#pragma once

namespace arenatown {

// What the environment says of the terminal that reads the game's bytes.
// Any of them may be null (not set).
struct TerminalEnvironment {
    const char* term = nullptr;       // TERM
    const char* colorterm = nullptr;  // COLORTERM
    const char* tmux = nullptr;       // TMUX, set inside tmux
    const char* sty = nullptr;        // STY, set inside GNU screen

    // The process's own.
    static TerminalEnvironment OfProcess();
};

// The multiplexer the game's bytes go to first, which decides what of them
// reaches the terminal around it.
enum class Multiplexer { None, Tmux, Screen };

// Inside GNU screen: TERM of the screen kind and STY set. Inside tmux: TMUX
// set otherwise. A variable set by an outer terminal or multiplexer is
// inherited by everything started inside, so only TERM, which the inner
// one sets, tells them apart: screen inside tmux and tmux (of the screen
// type) inside screen have the same environment, read as screen, which
// passes on less.
Multiplexer InsideMultiplexer(const TerminalEnvironment& environment);

}  // namespace arenatown
