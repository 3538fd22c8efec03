#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/key.h"

namespace arenatown {

// Keys in arrival order, with a fixed capacity: a flood of pasted input past
// it is dropped instead of growing memory.
class KeyQueue {
public:
    static constexpr std::size_t kCapacity = 4096;

    // Adds a key at the back; drops it when the queue is full.
    void Push(Key key);
    // Takes the oldest key, if any.
    std::optional<Key> Pop();
    void Clear();
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Every key ever pushed, dropped ones included: a pause ends when this grows.
    std::uint64_t Arrivals() const { return arrivals_; }

private:
    std::array<Key, kCapacity> keys_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::uint64_t arrivals_ = 0;
};

}  // namespace arenatown
