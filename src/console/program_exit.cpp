/*
 * A body that returns is reported with EndReason::Escape; exceptions of other types pass through
 * RunUntilExit uncaught.
 */
#include "console/program_exit.h"

namespace arenatown {

void EndProgram(ProgramExit exit) { throw exit; }

ProgramExit RunUntilExit(void (*body)(void*), void* context) {
    try {
        body(context);
    } catch (const ProgramExit& exit) {
        return exit;
    }
    return ProgramExit{0, EndReason::Escape};
}

}  // namespace arenatown
