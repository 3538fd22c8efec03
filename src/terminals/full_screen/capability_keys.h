#pragma once

#include <span>

#include "console/key.h"
#include "terminals/full_screen/capabilities.h"

namespace arenatown {

// A key the terminal database names: its capability and the PC key.
struct CapabilityKey {
    StringCap capability;
    Key key;
};

// Every key the full-screen terminal binds from the loaded entry.
std::span<const CapabilityKey> CapabilityKeys();

}  // namespace arenatown
