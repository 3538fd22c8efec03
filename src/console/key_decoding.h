#pragma once

#include <optional>

#include "console/key.h"

namespace arenatown {

// The PC key for one input byte (0 to 255) that arrived on its own, or none for
// a byte above 127 (a part of a character, which KeyDecoder reads). Escape is returned as itself; whether it
// starts Alt with a letter is for CombineEscape to decide.
std::optional<Key> KeyForByte(int byte);

// What an Escape byte and the input that came together with it make: `next`
// is a byte (0 to 255) or, above 255, a key the terminal's reader decoded.
// Alt with a letter is one key; a second Escape is a key of its own, read
// again; Alt with any other key has no PC code, and both are dropped.
struct EscapePair {
    std::optional<Key> key;
    bool nextStandsAlone = false;
};
EscapePair CombineEscape(int next);

// How long a lone Escape byte waits for the rest of a sequence, in ms. None
// when the user has set ESCDELAY, which then decides. A remote session waits
// longer since the bytes of one key can arrive apart.
std::optional<int> EscapeDelay(const char* userEscDelay, const char* sshConnection, const char* sshTty);
// The same wait with ESCDELAY read: a whole number of ms, as curses takes it;
// a value that is not one is ignored.
int EscapeWait(const char* userEscDelay, const char* sshConnection, const char* sshTty);

}  // namespace arenatown
