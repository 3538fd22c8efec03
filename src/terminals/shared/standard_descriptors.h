#pragma once

namespace arenatown {

// Opens each of standard input, output and error that was closed on
// /dev/null, before anything else opens a file that would take its number
// (the wake pipe as the game's keys). Standard input then reads as an empty
// file; the others are opened for reading only, so that a write fails as on
// output that is gone. False if one cannot be opened.
bool OpenClosedStandardDescriptors();

}  // namespace arenatown
