/*
 * A ring buffer: the oldest key is at head_ and the next free slot size_ places further on, both
 * wrapping round at kCapacity.
 */
#include "console/key_queue.h"

namespace arenatown {

void KeyQueue::Push(Key key) {
    ++arrivals_;
    if (size_ == kCapacity) return;
    slots_[(head_ + size_) % kCapacity] = Slot{key.code, key.scan};
    ++size_;
}

std::optional<Key> KeyQueue::Pop() {
    if (size_ == 0) return std::nullopt;
    const Slot slot = slots_[head_];
    head_ = (head_ + 1) % kCapacity;
    if (--size_ == 0) head_ = 0;
    return Key{slot.code, slot.scan};
}

void KeyQueue::Clear() {
    head_ = 0;
    size_ = 0;
}

}  // namespace arenatown
