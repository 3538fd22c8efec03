/*
 * Gathers four environment variables into a struct and decides from it alone which multiplexer
 * applies.
 */
#include "terminals/full_screen/terminal_environment.h"

#include <cstdlib>
#include <string_view>

namespace arenatown {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

TerminalEnvironment TerminalEnvironment::OfProcess() {
    // These are getenv's own pointers, not copies: changing the environment later may invalidate
    // them.
    return {std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("TMUX"), std::getenv("STY")};
}

Multiplexer InsideMultiplexer(const TerminalEnvironment& environment) {
    const bool screenType =
        environment.term != nullptr && std::string_view(environment.term).starts_with("screen");
    // Checked before TMUX: TERM=screen-256color with both STY and TMUX set gives Screen.
    if (screenType && IsSet(environment.sty)) return Multiplexer::Screen;
    return IsSet(environment.tmux) ? Multiplexer::Tmux : Multiplexer::None;
}

}  // namespace arenatown
