#include "terminals/full_screen/terminfo.h"

#include <cstring>

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

bool Missing(const char* capability) {
    return capability == nullptr || capability == reinterpret_cast<const char*>(-1);
}

// The entry setupterm loaded, as the header lays it out for reading.
const TERMTYPE* Loaded() { return reinterpret_cast<const TERMTYPE*>(cur_term); }

// Where `capability` is among the entry's `count` capabilities of one kind:
// a standard one at the place the format fixes, an extended one among the
// entry's `extended` own, named in its ext_Names from `firstName` on. -1 if
// the entry has none.
int IndexOf(const TERMTYPE& type, const CapabilityEntry& capability, int count, int extended, int firstName) {
    const int standardCount = count - extended;
    if (capability.place >= 0) return capability.place < standardCount ? capability.place : -1;
    // Most names looked for here are not in the entry (the keys of other
    // terminals): the first character rules out nearly all without a call.
    const char* name = capability.name;
    for (int i = 0; i < extended; ++i) {
        const char* extendedName = type.ext_Names[firstName + i];
        if (extendedName[0] == name[0] && std::strcmp(extendedName, name) == 0) return standardCount + i;
    }
    return -1;
}

const char* StringCapability(StringCap capability) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return nullptr;
    const int at = IndexOf(*type, EntryOf(capability), type->num_Strings, type->ext_Strings,
                           type->ext_Booleans + type->ext_Numbers);
    return at < 0 ? nullptr : type->Strings[at];
}

// tputs writes through a plain function; this collects its output instead,
// so that padding and parameters are expanded ahead of time.
thread_local std::string* gCollecting = nullptr;
int CollectByte(int byte) {
    gCollecting->push_back(static_cast<char>(byte));
    return byte;
}

}  // namespace

std::string Capability(StringCap capability) {
    const char* value = StringCapability(capability);
    if (Missing(value)) return {};
    return value;
}

bool Flag(FlagCap capability) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return false;
    const int at = IndexOf(*type, EntryOf(capability), type->num_Booleans, type->ext_Booleans, 0);
    return at >= 0 && type->Booleans[at] > 0;
}

int Number(NumberCap capability) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return -1;
    const int at =
        IndexOf(*type, EntryOf(capability), type->num_Numbers, type->ext_Numbers, type->ext_Booleans);
    return at < 0 || type->Numbers[at] < 0 ? -1 : type->Numbers[at];
}

std::string Expand(const char* capability) {
    if (Missing(capability)) return {};
    std::string out;
    gCollecting = &out;
    tputs(capability, 1, CollectByte);
    gCollecting = nullptr;
    return out;
}

std::string CursorAddress(int row, int column) {
    const char* address = StringCapability(StringCap::Cup);
    if (Missing(address)) return {};
    return Expand(tiparm(address, row, column));
}

}  // namespace arenatown
