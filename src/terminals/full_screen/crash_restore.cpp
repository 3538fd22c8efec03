#include "terminals/full_screen/crash_restore.h"

#include <unistd.h>

#include <atomic>

namespace arenatown {

namespace {

// A handler runs on the thread it interrupts, so the atomics only have to be
// lock-free for it to read them safely.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::atomic<bool> gArmed{false};
// The bytes live in two slots: the handler writes the published one, while
// the program fills the other and then publishes it in one store.
std::string gSlots[2];
std::atomic<int> gPublished{0};
termios gSavedTermios{};

}  // namespace

termios& SavedTermios() { return gSavedTermios; }

void SetCrashRestore(const std::string& bytes) {
    const int next = 1 - gPublished.load(std::memory_order_relaxed);
    gSlots[next] = bytes;
    gPublished.store(next, std::memory_order_release);
}

void ArmCrashRestore(bool armed) { gArmed.store(armed, std::memory_order_release); }

void RestoreAfterCrash() {
    if (!gArmed.exchange(false, std::memory_order_acq_rel)) return;
    const std::string& bytes = gSlots[gPublished.load(std::memory_order_acquire)];
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, left);
        if (written <= 0) break;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

}  // namespace arenatown
