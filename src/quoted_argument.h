#pragma once

#include <string>
#include <string_view>

namespace arenatown {

// `text` between single quotes, fit to be printed in a message: at most
// `limit` bytes of it, "..." after a cut, and every byte that is not
// printable ASCII, a backslash or a single quote written as a \xHH escape,
// so that a hostile argument cannot move the cursor or change colours.
std::string QuotedArgument(std::string_view text, std::size_t limit = 40);

}  // namespace arenatown
