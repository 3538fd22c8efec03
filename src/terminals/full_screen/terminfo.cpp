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

// Where `name` is among the entry's `count` capabilities of one kind: first
// the standard ones, named by `standard` (which ends with a null pointer),
// then the entry's `extended` own, named in its ext_Names from `firstName`
// on. -1 if the entry has none of that name.
int IndexOf(const char* name, NCURSES_CONST char* const* standard, int count, int extended, int firstName) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return -1;
    const int standardCount = count - extended;
    for (int i = 0; i < standardCount && standard[i] != nullptr; ++i)
        if (std::strcmp(standard[i], name) == 0) return i;
    for (int i = 0; i < extended; ++i)
        if (std::strcmp(type->ext_Names[firstName + i], name) == 0) return standardCount + i;
    return -1;
}

const char* StringCapability(const char* name) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return nullptr;
    const int at =
        IndexOf(name, strnames, type->num_Strings, type->ext_Strings, type->ext_Booleans + type->ext_Numbers);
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

std::string Capability(const char* name) {
    const char* value = StringCapability(name);
    if (Missing(value)) return {};
    return value;
}

bool Flag(const char* name) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return false;
    const int at = IndexOf(name, boolnames, type->num_Booleans, type->ext_Booleans, 0);
    return at >= 0 && type->Booleans[at] > 0;
}

int Number(const char* name) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return -1;
    const int at = IndexOf(name, numnames, type->num_Numbers, type->ext_Numbers, type->ext_Booleans);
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
    const char* address = StringCapability("cup");
    if (Missing(address)) return {};
    return Expand(tiparm(address, row, column));
}

}  // namespace arenatown
