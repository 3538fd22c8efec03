#include "terminals/full_screen/stack_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace arenatown {

namespace {

// Below the caller's frame this much stays: the game's own calls use it.
// Waiting for a key, they go some 500 bytes below the terminal's opening;
// a page kept for them is enough, and deeper calls get fresh zero pages.
constexpr std::uintptr_t kKept = 4 * 1024;
// And this much under that is given back: more than the loader goes down.
constexpr std::uintptr_t kReleased = 256 * 1024;

}  // namespace

void ReleaseStackBelow() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t top = (here - kKept) & ~(page - 1);
    // The part of the range the stack has not reached is not mapped: the
    // call then fails for that part only, which is as good.
    madvise(reinterpret_cast<void*>(top - kReleased), kReleased, MADV_DONTNEED);
}

}  // namespace arenatown
