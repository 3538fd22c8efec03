#pragma once

#include <memory>
#include <string>

#include "console/terminal.h"
#include "options.h"
#include "terminals/lines/json_terminal.h"
#include "terminals/lines/skipping_clock.h"

namespace arenatown {

enum class TerminalKind { FullScreen, Plain, Json };

// The terminal the options ask for. Without one, plain lines when the output
// is no terminal or the terminal says it is dumb; otherwise the full screen,
// whose opening reports any other terminal it cannot use.
TerminalKind ChooseTerminalKind(const Options& options, bool outputIsTerminal, const char* term);

// Whether the user's NO_COLOR (its value, null when unset) asks for no
// colours: any value but an empty one does, by the variable's convention.
bool ColoursRefused(const char* noColor);

// Opens a terminal of that kind on standard input and output. `clock` is the
// one the console is given; `figures` feeds the JSON lines, which carry the
// colour runs unless `options` leave them out. On failure returns null and
// puts one sentence for the player in `error`.
std::unique_ptr<Terminal> OpenTerminal(TerminalKind kind, const Options& options, SkippingClock& clock,
                                       Figures figures, std::string& error);

}  // namespace arenatown
