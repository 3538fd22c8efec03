#pragma once

#include <string>

namespace arenatown::testing {

// Row 23 as the status line draws it, trailing blanks trimmed.
inline std::string StatusRow(int gold, int health) {
    std::string row = " Gold:" + std::string(gold < 0 ? "" : " ") + std::to_string(gold);
    row.resize(54, ' ');
    return row + "Health:" + (health < 0 ? "" : " ") + std::to_string(health);
}

}  // namespace arenatown::testing
