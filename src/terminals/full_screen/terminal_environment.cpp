#include "terminals/full_screen/terminal_environment.h"

#include <cstdlib>
#include <string_view>

namespace arenatown {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

TerminalEnvironment TerminalEnvironment::OfProcess() {
    return {std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("TMUX"), std::getenv("STY")};
}

Multiplexer InsideMultiplexer(const TerminalEnvironment& environment) {
    if (IsSet(environment.tmux)) return Multiplexer::Tmux;
    const bool screenType =
        environment.term != nullptr && std::string_view(environment.term).starts_with("screen");
    return screenType && IsSet(environment.sty) ? Multiplexer::Screen : Multiplexer::None;
}

}  // namespace arenatown
