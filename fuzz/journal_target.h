#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace arenatown::fuzz {

// Takes a fuzz input as the whole text of a journal, within small limits, and
// does with it what --resume does: reads it as it comes (in pieces and from
// a file), then replays it and plays on with Escape, recording on into the
// file. Checks that the reading is the same in any pieces and takes no more
// than the limit and one byte, that no message holds a byte that is not
// printable ASCII, that the sitting ends with status 0 (played on) or 3
// (refused, or nothing to resume), that a refused resume leaves the file as
// it was, and that a resumed one reads back as a journal with its old lines
// first. Returns the first breach.
std::optional<std::string> ResumeJournal(std::span<const std::uint8_t> input);

}  // namespace arenatown::fuzz
