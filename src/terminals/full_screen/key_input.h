#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "console/clock.h"
#include "console/key.h"
#include "console/key_queue.h"
#include "terminals/shared/key_decoder.h"

namespace arenatown {

// The terminal's input as PC keys: raw bytes from standard input through the
// key decoder, with the key strings of the terminal database bound into it.
class KeyInput {
public:
    // Binds the keys the terminal database names. `escapeWait`: how many ms
    // the start of a sequence waits for the rest of it.
    void Bind(InputEncoding encoding, int escapeWait);
    // Moves the keys that have arrived into `keys`, without blocking, no more
    // than there is room for: the rest waits in the kernel's input buffer,
    // which then holds back the sender.
    void Read(KeyQueue& keys, Millis now);
    // When the bytes held as the start of a sequence are to be decided as
    // they stand; none while nothing is held.
    std::optional<Millis> SequenceDeadline() const;
    // The last Read left input waiting for room in the queue.
    bool HeldBack() const { return heldBackBytes_ > 0 || handed_ < decoded_.size(); }

private:
    // Moves decoded keys into `keys` while there is room.
    void HandOver(KeyQueue& keys);

    KeyDecoder decoder_;
    int escapeWait_ = 0;
    // Keys decoded but not yet in the queue; only the few a sequence's last
    // byte or the end of a wait can add beyond one a byte stay here.
    std::vector<Key> decoded_;
    std::size_t handed_ = 0;
    Millis lastByteAt_ = 0;
    // What the kernel held when the queue last stopped reading: more than that is a new arrival.
    int heldBackBytes_ = 0;
};

}  // namespace arenatown
