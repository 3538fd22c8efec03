#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"
#include "console/terminal.h"
#include "terminals/lines/record_figures.h"

namespace arenatown {

// The version of the frame format; it grows when fields are added.
inline constexpr int kJsonFrameVersion = 2;

// Each row's JSON string and colour runs, made again only for a row whose
// version has changed, so that a frame costs what changed on the screen.
// One cache follows one screen.
class JsonRows {
public:
    const std::string& Text(const Screen& screen, int row);
    const std::string& Runs(const Screen& screen, int row);

private:
    struct Made {
        std::uint64_t version = ~std::uint64_t{0};
        std::string json;
    };
    std::array<Made, kRows> texts_;
    std::array<Made, kRows> runs_;
};

// One line of the JSON mode: the whole screen and what the game waits for,
// as one JSON object ending in a newline; the colour runs only `withColors`.
// `rows` keeps the rows' text from one frame to the next, if given.
std::string JsonFrame(std::uint64_t sequence, const Screen& screen, const Cursor& cursor, Wait wait,
                      RecordFigures figures, bool withColors = true, JsonRows* rows = nullptr);

}  // namespace arenatown
