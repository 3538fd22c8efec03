#include "terminals/full_screen/terminfo.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

bool Missing(const char* capability) {
    return capability == nullptr || capability == reinterpret_cast<const char*>(-1);
}

// tputs writes through a plain function; this collects its output instead,
// so that padding and parameters are expanded ahead of time.
thread_local std::string* gCollecting = nullptr;
int CollectByte(int byte) {
    gCollecting->push_back(static_cast<char>(byte));
    return byte;
}

}  // namespace

std::string Capability(const char* name) {
    const char* value = tigetstr(name);
    if (Missing(value)) return {};
    return value;
}

std::string Expand(const char* capability) {
    if (Missing(capability)) return {};
    std::string out;
    gCollecting = &out;
    tputs(capability, 1, CollectByte);
    gCollecting = nullptr;
    return out;
}

std::string CursorAddress(int row, int column) {
    const char* address = tigetstr("cup");
    if (Missing(address)) return {};
    return Expand(tiparm(address, row, column));
}

}  // namespace arenatown
