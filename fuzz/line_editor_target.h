#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace arenatown::fuzz {

// Reads typed numbers, one line after another, from keys of a fuzz input
// (after three bytes that place the prompt: its length, its row, its column),
// and checks the typed line against a line editor of its own after every key,
// and every value read against the reference. Returns the first breach.
std::optional<std::string> ReadTypedLines(std::span<const std::uint8_t> input);

// True when the value, typed in as the console prints it and as plain
// digits, reads as itself.
bool TypedBackReadsAsItself(std::int16_t value);

}  // namespace arenatown::fuzz
