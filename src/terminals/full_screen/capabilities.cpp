#include "terminals/full_screen/capabilities.h"

#include <iterator>

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

// The header names a capability as its place in the loaded entry, through
// CUR: `cursor_address` is `CUR Strings[10]`. With CUR standing for this
// probe, each name gives back its place, at compile time.
struct Places {
    constexpr short operator[](int place) const { return static_cast<short>(place); }
};
struct Probe {
    Places Booleans, Numbers, Strings;
};
#undef CUR
#define CUR Probe{}.

// In the order of the enumerations, which the same lists make.
#define ARENATOWN_STANDARD(enumerator, name, headerName) {name, headerName},
#define ARENATOWN_EXTENDED(enumerator, name) {name, -1},
constexpr CapabilityEntry kFlags[] = {ARENATOWN_FLAG_CAPABILITIES(ARENATOWN_STANDARD, ARENATOWN_EXTENDED)};
constexpr CapabilityEntry kNumbers[] = {
    ARENATOWN_NUMBER_CAPABILITIES(ARENATOWN_STANDARD, ARENATOWN_EXTENDED)};
constexpr CapabilityEntry kStrings[] = {
    ARENATOWN_STRING_CAPABILITIES(ARENATOWN_STANDARD, ARENATOWN_EXTENDED)};
#undef ARENATOWN_STANDARD
#undef ARENATOWN_EXTENDED

#undef CUR

static_assert(std::size(kFlags) == kFlagCaps && std::size(kNumbers) == kNumberCaps &&
              std::size(kStrings) == kStringCaps);

}  // namespace

const CapabilityEntry& EntryOf(FlagCap capability) { return kFlags[static_cast<int>(capability)]; }
const CapabilityEntry& EntryOf(NumberCap capability) { return kNumbers[static_cast<int>(capability)]; }
const CapabilityEntry& EntryOf(StringCap capability) { return kStrings[static_cast<int>(capability)]; }

}  // namespace arenatown
