#pragma once

#include <span>

namespace arenatown {

// The standard capabilities the game asks for, by name, with their places
// in a loaded entry's arrays of their kind. The format fixes those places,
// and the terminal database's header names each one: the places are read
// from it, not from a table of every name the library would otherwise link
// in (8 KB of pointers, relocated and so written at every start).
struct StandardCapability {
    char name[8];
    short place;
};

// Sorted by name.
std::span<const StandardCapability> StandardStrings();
std::span<const StandardCapability> StandardFlags();
std::span<const StandardCapability> StandardNumbers();

// The place of `name` among `kind`, or -1 for a name not there: an
// extended capability, or a standard one the game never asks for.
int PlaceOf(const char* name, std::span<const StandardCapability> kind);

}  // namespace arenatown
