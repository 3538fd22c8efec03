/*
 * Words the error for a terminal that could not start, trying causes in order: a type the database
 * lacks, then a size given by the environment, then no known reason.
 */
#include "console/curses/start_failure.h"

#include <unistd.h>

#include <cstdlib>

#include "console/quoted_text.h"

// Last: the terminal database header defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace arenatown {

namespace {

bool TypeIsKnown() {
    int status = 0;
    // With a status pointer setupterm returns on failure; without one it would print a message and
    // exit. The null name makes it read TERM, so the `type` put in the messages has to be that
    // value.
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
    del_curterm(cur_term);
    return status == 1;
}

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::string WhyTerminalDidNotStart(const char* type) {
    if (!TypeIsKnown())
        return "arenatown does not know the terminal type " + QuotedText(type) +
               "; set TERM to a type the terminal database has, such as xterm.";
    // The size comes from the environment only when the terminal does not tell it.
    const char* rowsText = Variable("LINES");
    const char* columnsText = Variable("COLUMNS");
    // Either variable is enough, whatever its value: with only LINES set, the text says
    // COLUMNS=unset.
    if (rowsText != nullptr || columnsText != nullptr)
        return std::string("arenatown cannot start a terminal of the size LINES and COLUMNS give (LINES=") +
               (rowsText ? QuotedText(rowsText) : "unset") +
               ", COLUMNS=" + (columnsText ? QuotedText(columnsText) : "unset") +
               "); unset them or set them to the terminal's size.";
    return "arenatown cannot start the terminal of type " + QuotedText(type) + ".";
}

std::string NoCursorAddressing(const char* type) {
    return "arenatown cannot draw on a terminal of type " + QuotedText(type) +
           ", which lacks cursor addressing.";
}

}  // namespace arenatown
