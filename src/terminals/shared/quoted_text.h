#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arenatown {

// Outside input (an environment variable, an option) as a message may quote
// it: in double quotes, at most `maxBytes` of it, every byte that is not
// printable ASCII shown as \xHH and a backslash or quote inside as \\ or \",
// so that nothing it holds reaches the terminal raw. A cut value ends in "...".
inline constexpr std::size_t kQuotedBytes = 40;
std::string QuotedText(std::string_view text, std::size_t maxBytes = kQuotedBytes);

}  // namespace arenatown
