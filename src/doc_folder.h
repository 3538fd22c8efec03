#pragma once

#include <string>

namespace arenatown {

// The folder of the documents installed with the running binary, without a
// trailing slash, or empty where there is none (a binary run from its build
// tree).
std::string InstalledDocFolder();

}  // namespace arenatown
