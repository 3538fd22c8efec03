#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/key.h"

namespace arenatown {

// A key as a test failure shows it.
inline std::string Describe(std::optional<Key> key) {
    if (!key) return "no key";
    if (key->IsExtended()) return "scan " + std::to_string(key->scan);
    return "code " + std::to_string(static_cast<int>(key->code));
}

// Keys in order as a test failure shows them.
inline std::string Describe(const std::vector<Key>& keys) {
    std::string text;
    for (Key key : keys) text += (text.empty() ? "" : ", ") + Describe(key);
    return text.empty() ? "no key" : text;
}

}  // namespace arenatown
