#include "console/key_queue.h"

namespace arenatown {

void KeyQueue::Push(Key key) {
    ++arrivals_;
    if (size_ == kCapacity) return;
    keys_[(head_ + size_) % kCapacity] = key;
    ++size_;
}

std::optional<Key> KeyQueue::Pop() {
    if (size_ == 0) return std::nullopt;
    const Key key = keys_[head_];
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return key;
}

void KeyQueue::Clear() {
    head_ = 0;
    size_ = 0;
}

}  // namespace arenatown
