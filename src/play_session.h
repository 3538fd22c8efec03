#pragma once

#include <string>

#include "options.h"

namespace arenatown {

// Exit statuses of a game session besides the game's own; the manual page
// lists them all.
inline constexpr int kStatusCannotUse = 1;   // the terminal or a journal's file
inline constexpr int kStatusBadJournal = 3;  // a journal that cannot be played as asked

// Says a sentence on standard error after the program's name, as every
// problem of a session is said.
void Say(const std::string& sentence);

// Plays the game the options ask for (on the terminal they choose, recorded,
// replayed or resumed from a journal) and returns the exit status. Problems
// are said on standard error, after the terminal is put back.
int PlaySession(const Options& options);

}  // namespace arenatown
