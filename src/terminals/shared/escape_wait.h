#pragma once

namespace arenatown {

// How long the start of a sequence waits for the rest of it, in ms: ESCDELAY
// when it is a whole number of ms (anything else is ignored), or else short
// on a local terminal and longer in a remote session, whose bytes of one key
// can arrive apart.
int EscapeWait(const char* userEscDelay, const char* sshConnection, const char* sshTty);

}  // namespace arenatown
