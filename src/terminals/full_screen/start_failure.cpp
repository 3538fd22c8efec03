/*
 * Builds one-sentence refusals around the quoted terminal type and returns them without a line
 * break, so printing and ending the line are the caller's.
 */
#include "terminals/full_screen/start_failure.h"

#include "console/quoted_text.h"

namespace arenatown {

std::string UnknownTerminalType(const char* type) {
    return "arenatown does not know the terminal type " + QuotedText(type) +
           "; set TERM to a type the terminal database has, such as xterm.";
}

std::string NoCursorAddressing(const char* type) {
    return "arenatown cannot draw on a terminal of type " + QuotedText(type) +
           ", which lacks cursor addressing.";
}

}  // namespace arenatown
