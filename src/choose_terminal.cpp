/*
 * Picks the kind of terminal the game is played on and opens it. The choice rests on its arguments
 * alone, while NO_COLOR is read from the environment only when the full screen is opened.
 */
#include "choose_terminal.h"

#include <cstdlib>
#include <string_view>

#include "game/status_line.h"
#include "terminals/full_screen/full_screen_terminal.h"
#include "terminals/lines/plain_terminal.h"

namespace arenatown {

bool ColoursRefused(const char* noColor) { return noColor != nullptr && *noColor != '\0'; }

TerminalKind ChooseTerminalKind(const Options& options, bool outputIsTerminal, const char* term) {
    if (options.json) return TerminalKind::Json;
    if (options.plain) return TerminalKind::Plain;
    // Reached only when no option has decided, so JSON lines still go into a pipe when asked for.
    // The null test must come first, as a string_view cannot be built from a null pointer.
    if (!outputIsTerminal || (term != nullptr && std::string_view(term) == "dumb"))
        return TerminalKind::Plain;
    return TerminalKind::FullScreen;
}

std::unique_ptr<Terminal> OpenTerminal(TerminalKind kind, const Options& options, SkippingClock& clock,
                                       Figures figures, std::string& error) {
    switch (kind) {
        case TerminalKind::Json:
            return JsonTerminal::Open(clock, std::move(figures), options.colorRuns, error);
        case TerminalKind::Plain:
            return PlainTerminal::Open(clock, StatusRowShape{kStatusRow, std::string(kGoldLabel)},
                                       std::move(figures), error);
        case TerminalKind::FullScreen:
            break;
    }
    return FullScreenTerminal::Open(!ColoursRefused(std::getenv("NO_COLOR")), error);
}

}  // namespace arenatown
