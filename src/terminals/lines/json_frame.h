#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"
#include "console/terminal.h"
#include "terminals/lines/record_figures.h"

namespace arenatown {

// The version of the frame format; it grows when fields are added.
inline constexpr int kJsonFrameVersion = 2;

// One line of the JSON mode: the whole screen and what the game waits for,
// as one JSON object ending in a newline; the colour runs only `withColors`.
std::string JsonFrame(std::uint64_t sequence, const Screen& screen, const Cursor& cursor, Wait wait,
                      RecordFigures figures, bool withColors = true);

}  // namespace arenatown
