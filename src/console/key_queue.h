#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/key.h"

namespace arenatown {

// Keys in arrival order, with a fixed capacity. A terminal hands over no more
// keys than there is room for and keeps the rest where they are (in the
// kernel's input buffer, for a real terminal), so a flood of pasted input
// neither grows memory nor loses keys.
//
// The slots are not cleared when the queue is made, and an emptied queue
// starts again at the first slot: a game that is typed to a key at a time
// then touches a few bytes of the 8 KB, and the rest of its pages are never
// given to the process.
class KeyQueue {
public:
    static constexpr std::size_t kCapacity = 4096;

    // User-provided, so that even a value-initialized queue leaves its slots as they are.
    KeyQueue() {}

    // Adds a key at the back; drops it when the queue is full, which a
    // terminal avoids by looking at Room first.
    void Push(Key key);
    // Takes the oldest key, if any.
    std::optional<Key> Pop();
    void Clear();
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    std::size_t Room() const { return kCapacity - size_; }
    bool Full() const { return size_ == kCapacity; }
    // A key arrived that the terminal keeps until there is room for it.
    void NoteHeldBack() { ++arrivals_; }
    // Every key that has arrived, held back or dropped ones included: a pause
    // ends when this grows.
    std::uint64_t Arrivals() const { return arrivals_; }

private:
    // A slot holds a Key; Key itself would initialize every slot.
    struct Slot {
        char code;
        unsigned char scan;
    };
    std::array<Slot, kCapacity> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::uint64_t arrivals_ = 0;
};

}  // namespace arenatown
