#pragma once

#include <string_view>

namespace arenatown {

// Writes all of `bytes` to the terminal at once;
// false once the terminal is gone (EIO, EPIPE) or will take no more.
bool WriteAll(std::string_view bytes);

}  // namespace arenatown
