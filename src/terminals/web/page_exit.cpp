// The game's exit in the web page, which is built without C++ exceptions:
// with asyncify they are JavaScript ones, and every call that may throw goes
// through a JavaScript wrapper: a fifth of the page's download.
// EndProgram throws a JavaScript value instead, which passes through the
// game's frames up to RunUntilExit's call from JavaScript. The frames given
// up free nothing they hold, which happens once a game.
#include <emscripten.h>

#include "console/program_exit.h"

// The body, a function's place in the table, is called through it. Asyncify
// saves and restores the frames below this call as it does an exception
// wrapper's, which is why it is one of the program's asynchronous imports.
EM_JS(void, arenatown_run_until_exit, (int body, void* context), {
    const stack = stackSave();
    try {
        wasmTable.get(body)(context);
    } catch (thrown) {
        if (thrown != 'arenatown exit') throw thrown;
        stackRestore(stack);
    }
});
EM_JS(void, arenatown_leave, (), { throw 'arenatown exit'; });

namespace arenatown {

namespace {

ProgramExit leaving{0, EndReason::Escape};

}  // namespace

void EndProgram(ProgramExit exit) {
    leaving = exit;
    arenatown_leave();
    __builtin_unreachable();
}

ProgramExit RunUntilExit(void (*body)(void*), void* context) {
    arenatown_run_until_exit(reinterpret_cast<int>(body), context);
    return leaving;
}

}  // namespace arenatown
