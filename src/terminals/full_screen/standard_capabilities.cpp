/*
 * Maps a capability's short name to its index among the loaded entry's strings, flags or numbers.
 * The tables are constants worked out from the header's own macros, so a lookup needs no loaded
 * terminal. A caller hands one of the three spans to PlaceOf, which searches it by halves and so
 * relies on its order.
 */
#include "terminals/full_screen/standard_capabilities.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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
// The trailing dot joins what follows: `CUR Strings[10]` becomes `Probe{}.Strings[10]`, which is
// 10. Macros expand where they are used, so this must stay defined until the last table ends.
#define CUR Probe{}.

// Kept in byte order, not numeric order: "kf10" comes before "kf2" because '1' sorts below '2'.
constexpr StandardCapability kStrings[] = {
    {"bel", bell},
    {"blink", enter_blink_mode},
    {"bold", enter_bold_mode},
    {"civis", cursor_invisible},
    {"clear", clear_screen},
    {"cnorm", cursor_normal},
    {"cr", carriage_return},
    {"csr", change_scroll_region},
    {"cuf", parm_right_cursor},
    {"cup", cursor_address},
    {"cvvis", cursor_visible},
    {"ed", clr_eos},
    {"el", clr_eol},
    {"home", cursor_home},
    {"hpa", column_address},
    {"ka1", key_a1},
    {"ka3", key_a3},
    {"kbs", key_backspace},
    {"kc1", key_c1},
    {"kc3", key_c3},
    {"kcub1", key_left},
    {"kcud1", key_down},
    {"kcuf1", key_right},
    {"kcuu1", key_up},
    {"kdch1", key_dc},
    {"kend", key_end},
    {"kent", key_enter},
    {"kf1", key_f1},
    {"kf10", key_f10},
    {"kf11", key_f11},
    {"kf12", key_f12},
    {"kf2", key_f2},
    {"kf3", key_f3},
    {"kf4", key_f4},
    {"kf5", key_f5},
    {"kf6", key_f6},
    {"kf7", key_f7},
    {"kf8", key_f8},
    {"kf9", key_f9},
    {"khome", key_home},
    {"kich1", key_ic},
    {"knp", key_npage},
    {"kpp", key_ppage},
    {"op", orig_pair},
    {"rmcup", exit_ca_mode},
    {"rmkx", keypad_local},
    {"setab", set_a_background},
    {"setaf", set_a_foreground},
    {"sgr0", exit_attribute_mode},
    {"smcup", enter_ca_mode},
    {"smkx", keypad_xmit},
    {"vpa", row_address},
};

constexpr StandardCapability kFlags[] = {
    {"am", auto_right_margin},
    {"bce", back_color_erase},
    {"xenl", eat_newline_glitch},
};

constexpr StandardCapability kNumbers[] = {
    {"colors", max_colors},
    {"cols", columns},
    {"lines", lines},
};

#undef CUR

// Orders names as strcmp does in PlaceOf, but can run at compile time.
constexpr bool Before(const StandardCapability& a, const StandardCapability& b) {
    return std::string_view(a.name) < std::string_view(b.name);
}
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings), Before));
static_assert(std::is_sorted(std::begin(kFlags), std::end(kFlags), Before));
static_assert(std::is_sorted(std::begin(kNumbers), std::end(kNumbers), Before));

}  // namespace

std::span<const StandardCapability> StandardStrings() { return kStrings; }
std::span<const StandardCapability> StandardFlags() { return kFlags; }
std::span<const StandardCapability> StandardNumbers() { return kNumbers; }

// `name` must not be null. The result indexes only the array that `kind` describes; -1 means the
// name is not listed there.
int PlaceOf(const char* name, std::span<const StandardCapability> kind) {
    const auto at = std::lower_bound(
        kind.begin(), kind.end(), name,
        [](const StandardCapability& c, const char* n) { return std::strcmp(c.name, n) < 0; });
    // The search stops at the first name not below the one sought: "cub" lands on "cuf", so
    // equality is still checked, and a name past the last entry lands on the end.
    return at != kind.end() && std::strcmp(at->name, name) == 0 ? at->place : -1;
}

}  // namespace arenatown
