/*
 * Writes each key, and the first End wait, to the journal before handing the call on, so the line
 * does not depend on the inner terminal returning.
 */
#include "journal/recording_terminal.h"

#include "journal/journal.h"

namespace arenatown {

void RecordingTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    if (wait.kind == Wait::Kind::End && !ended_) {
        ended_ = true;
        journal_.Append(EndLine(Since(), wait.end));
    }
    inner_.Present(screen, cursor, wait);
}

void RecordingTerminal::KeyTaken(Key key) {
    journal_.Append(KeyLine(Since(), key));
    inner_.KeyTaken(key);
}

}  // namespace arenatown
