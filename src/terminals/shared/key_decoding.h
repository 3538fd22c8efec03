#pragma once

#include <optional>

#include "console/key.h"

namespace arenatown {

// The PC key for one input byte (0 to 255) that arrived on its own, or none for
// a byte above 127 (a part of a character, which KeyDecoder reads). Escape is returned as itself; whether it
// starts a sequence or Alt with a letter is for KeyDecoder to decide.
std::optional<Key> KeyForByte(int byte);

// How long a lone Escape byte waits for the rest of a sequence, in ms. None
// when the user has set ESCDELAY, which then decides. A remote session waits
// longer since the bytes of one key can arrive apart.
std::optional<int> EscapeDelay(const char* userEscDelay, const char* sshConnection, const char* sshTty);
// The same wait with ESCDELAY read: a whole number of ms, as curses takes it;
// a value that is not one is ignored.
int EscapeWait(const char* userEscDelay, const char* sshConnection, const char* sshTty);

}  // namespace arenatown
