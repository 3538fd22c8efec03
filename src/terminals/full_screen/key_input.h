#pragma once

#include <optional>

#include "console/clock.h"
#include "console/key_queue.h"
#include "terminals/shared/key_reader.h"

namespace arenatown {

// The terminal's input as PC keys: the shared reader, with the key strings
// of the terminal database bound into its decoder, handing over no more keys
// than the queue has room for.
class KeyInput {
public:
    // Binds the keys the terminal database names.
    explicit KeyInput(InputEncoding encoding);

    // Moves the keys that have arrived into `keys`, without blocking, no more
    // than there is room for: the rest waits in the kernel's input buffer,
    // which then holds back the sender.
    void Read(KeyQueue& keys, Millis now);
    // When the bytes held as the start of a sequence are to be decided as
    // they stand; none while nothing is held.
    std::optional<Millis> SequenceDeadline() const { return reader_.Deadline(); }
    // The last Read left input waiting for room in the queue.
    bool HeldBack() const { return heldBackBytes_ > 0 || !reader_.Keys().empty(); }
    bool Ended() const { return reader_.Ended(); }
    KeyReader& Reader() { return reader_; }

private:
    void HandOver(KeyQueue& keys);
    // With the queue full: tells it of bytes that came since the last look.
    void NoteArrivalsBehind(KeyQueue& keys);

    KeyReader reader_;
    // What the kernel held when the queue last had no room: more than that is a new arrival.
    int heldBackBytes_ = 0;
};

}  // namespace arenatown
