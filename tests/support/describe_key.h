#pragma once

#include <optional>
#include <string>

#include "console/key.h"

namespace arenatown {

// A key as a test failure shows it.
inline std::string Describe(std::optional<Key> key) {
    if (!key) return "no key";
    if (key->IsExtended()) return "scan " + std::to_string(key->scan);
    return "code " + std::to_string(static_cast<int>(key->code));
}

}  // namespace arenatown
