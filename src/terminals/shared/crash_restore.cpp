#include "terminals/shared/crash_restore.h"

#include <unistd.h>

#include <atomic>

#include "terminals/shared/write_all.h"

namespace arenatown {

namespace {

// A handler runs on the thread it interrupts, so the atomics only have to be
// lock-free for it to read them safely.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// How long the restore waits for room in the output, in ms.
constexpr int kCrashRestoreWait = 500;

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
    // The output may be full (a write of the game's was blocked): the bytes
    // wait for room a while, for a terminal that reads again to get its
    // screen, cursor and keypad back; one that stopped reading for good
    // holds the process in its handler no longer than that.
    WriteWaitingAtMost(gSlots[gPublished.load(std::memory_order_acquire)], kCrashRestoreWait);
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

}  // namespace arenatown
