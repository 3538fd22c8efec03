#pragma once

#include <unordered_map>

#include "console/key.h"
#include "console/key_queue.h"

namespace arenatown {

// The terminal's input as PC keys: the key tables bound into curses' key
// reader, and the codes it hands back turned into keys.
class KeyInput {
public:
    // Binds every key the terminal database names and every known sequence.
    void Bind();
    // Moves every key waiting in the terminal into `keys`, without blocking.
    void Read(KeyQueue& keys);

private:
    // The two shapes of mouse report a terminal sends if a mouse mode was left on.
    enum class MouseReport {
        ThreeBytes,  // ESC [ M and three bytes
        Decimal,     // ESC [ < digits and semicolons, then M or m
    };

    void Push(int input, KeyQueue& keys) const;

    std::unordered_map<int, Key> keyCodes_;
    // Key codes of the starts of mouse reports, whose remaining bytes are skipped.
    std::unordered_map<int, MouseReport> mouseCodes_;
};

}  // namespace arenatown
