#pragma once

#include "terminals/shared/signal_actions.h"

namespace arenatown {

// The signals a Unix terminal handles while the game runs, from one table.
// - Window changes, stop and continue, and the requests to end (SIGTERM,
//   SIGHUP, SIGINT) only set flags and wake the wait loop through a pipe; the
//   loop does the work, and a request to end is finished by EndBySignal once
//   the terminal is restored. The requests interrupt a write that blocks, so
//   that output nobody reads cannot hold them off; a second request while the
//   first waits is met as Install is told.
// - Every other signal whose default action ends the process, the real-time
//   ones included, restores the terminal in the handler from what
//   crash_restore.h published, and then ends the process by that signal's
//   default action.
// - SIGPIPE is ignored: a write to a terminal that is gone fails instead.
// Signals ignored by whoever started the program stay ignored, except
// SIGTERM and the ones a fault raises.
class SignalHandlers {
public:
    // Which signals Install handles.
    enum class Reach {
        Everything,
        // The requests to end and SIGPIPE alone: with no terminal's settings
        // changed, every other handler would only end or stop the process
        // as the default action does, at the cost of a system call each.
        RequestsOnly,
    };
    // What a request to end does while an earlier one is still being met.
    enum class Again {
        // Ends the process from the handler: for a terminal whose way out
        // may be held up.
        EndsAtOnce,
        // Only interrupts what the program waits in, as the first did: for
        // one whose every write gives way once it is asked to end, so that
        // its last words still go out, once.
        Interrupts,
    };
    // Opens the wake pipe and installs the handlers; false if the pipe cannot be made.
    bool Install(Reach reach = Reach::Everything, Again again = Again::EndsAtOnce);
    // Puts back what was installed before and closes the pipe.
    void Remove();
    // The same when the process ends next: only what could still act before
    // it does is put back (the requests to end, the stop, SIGPIPE, and any
    // handler that stood before); the other handlers end the process as the
    // default action would anyway.
    void RemoveBeforeExit();

    // The end of the wake pipe to wait on, and emptying it once it woke.
    int WakeFd() const { return wakeRead_; }
    void DrainWake();

    // A signal that asks the program to end, or 0.
    static int ExitSignal();
    // Each true once per signal that arrived since the last call.
    static bool TakeStopRequest();
    static bool TakeContinued();
    static bool TakeResized();

    // Stops the process as the default action of SIGTSTP would, until SIGCONT.
    static void StopProcess();
    // Ends the process by `signal`'s default action, as if no handler had
    // been installed; returns only if that action does not end it.
    static void EndBySignal(int signal);

private:
    void ClosePipe();

    int wakeRead_ = -1;
    SignalActions actions_;
};

}  // namespace arenatown
