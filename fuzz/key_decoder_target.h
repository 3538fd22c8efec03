#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace arenatown::fuzz {

// Decodes a fuzz input as a terminal's bytes (after one byte that chooses the
// encoding and two that choose where a second read starts) and checks the
// key decoder: the keys are the same in one read, in two reads split there
// and byte by byte; no call gives more keys than its bounds; after the wait
// nothing is held, and a known key decodes afresh. Returns the first breach.
std::optional<std::string> DecodeTerminalBytes(std::span<const std::uint8_t> input);

}  // namespace arenatown::fuzz
