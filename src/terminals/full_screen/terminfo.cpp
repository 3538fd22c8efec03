#include "terminals/full_screen/terminfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// The places of one kind's standard capabilities by name, made at the first
// look-up: some 60 names are looked up at start, many of them keys', among
// 400-odd, and a scan of them all took a quarter of the start-up's
// instructions. A name's hash picks a slot; a taken slot passes the search
// on to the next. `kSlots`: more than twice the names, so searches stay short.
template <std::size_t kSlots>
class StandardIndex {
public:
    explicit StandardIndex(NCURSES_CONST char* const* names) : names_(names) {
        for (; names[covered_] != nullptr && covered_ < static_cast<int>(kSlots / 2); ++covered_) {
            std::size_t slot = Hash(names[covered_]);
            while (slots_[slot] != 0) slot = (slot + 1) % kSlots;
            slots_[slot] = static_cast<std::uint16_t>(covered_ + 1);
        }
    }
    // The place of `name` among the first `count`, or -1.
    int Find(const char* name, int count) const {
        for (std::size_t slot = Hash(name); slots_[slot] != 0; slot = (slot + 1) % kSlots) {
            const int at = slots_[slot] - 1;
            if (std::strcmp(names_[at], name) == 0) return at < count ? at : -1;
        }
        // A library with more names than the index holds: the rest one by one.
        for (int i = covered_; i < count && names_[i] != nullptr; ++i)
            if (std::strcmp(names_[i], name) == 0) return i;
        return -1;
    }

private:
    static std::size_t Hash(const char* name) {
        std::size_t hash = 5381;
        for (; *name != '\0'; ++name) hash = hash * 33 + static_cast<unsigned char>(*name);
        return hash % kSlots;
    }
    NCURSES_CONST char* const* names_;
    int covered_ = 0;
    std::array<std::uint16_t, kSlots> slots_{};  // a place + 1; 0 for none
};

// Where `name` is among the entry's `count` capabilities of one kind: first
// the standard ones, then the entry's `extended` own, named in its ext_Names
// from `firstName` on. -1 if the entry has none of that name.
template <std::size_t kSlots>
int IndexOf(const char* name, const StandardIndex<kSlots>& standard, int count, int extended, int firstName) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return -1;
    const int standardCount = count - extended;
    if (const int at = standard.Find(name, standardCount); at >= 0) return at;
    for (int i = 0; i < extended; ++i)
        if (std::strcmp(type->ext_Names[firstName + i], name) == 0) return standardCount + i;
    return -1;
}

// 414 string capabilities, 44 flags and 39 numbers.
const StandardIndex<1024>& StringNames() {
    static const StandardIndex<1024> index(strnames);
    return index;
}
const StandardIndex<128>& FlagNames() {
    static const StandardIndex<128> index(boolnames);
    return index;
}
const StandardIndex<128>& NumberNames() {
    static const StandardIndex<128> index(numnames);
    return index;
}

const char* StringCapability(const char* name) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return nullptr;
    const int at = IndexOf(name, StringNames(), type->num_Strings, type->ext_Strings,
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

std::string Capability(const char* name) {
    const char* value = StringCapability(name);
    if (Missing(value)) return {};
    return value;
}

bool Flag(const char* name) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return false;
    const int at = IndexOf(name, FlagNames(), type->num_Booleans, type->ext_Booleans, 0);
    return at >= 0 && type->Booleans[at] > 0;
}

int Number(const char* name) {
    const TERMTYPE* type = Loaded();
    if (type == nullptr) return -1;
    const int at = IndexOf(name, NumberNames(), type->num_Numbers, type->ext_Numbers, type->ext_Booleans);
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
