#pragma once

// Every terminal capability the game asks for, declared once in the lists
// below: each line makes an enumerator of its kind and its entry in the
// table the lookups read (terminfo.h), so a capability the game uses but
// has not declared does not compile, and none is missed by a table.
//
// A standard capability names the terminal database header's name for it
// (`cursor_address`): its place in a loaded entry's array of its kind,
// which the format fixes, is read from that name at compile time, rather
// than from the library's table of every name (8 KB of pointers, relocated
// and so written at every start). An extended one is found by its name
// among the entry's own.
//
// STANDARD(Enumerator, "name", header_name) / EXTENDED(Enumerator, "name")
#define ARENATOWN_FLAG_CAPABILITIES(STANDARD, EXTENDED) \
    STANDARD(Am, "am", auto_right_margin)               \
    STANDARD(Bce, "bce", back_color_erase)              \
    STANDARD(Xenl, "xenl", eat_newline_glitch)          \
    EXTENDED(Rgb, "RGB")                                \
    EXTENDED(Tc, "Tc")

#define ARENATOWN_NUMBER_CAPABILITIES(STANDARD, EXTENDED) \
    STANDARD(Colors, "colors", max_colors)                \
    STANDARD(Cols, "cols", columns)                       \
    STANDARD(Lines, "lines", lines)                       \
    EXTENDED(Rgb, "RGB")

#define ARENATOWN_STRING_CAPABILITIES(STANDARD, EXTENDED) \
    STANDARD(Bel, "bel", bell)                            \
    STANDARD(Blink, "blink", enter_blink_mode)            \
    STANDARD(Bold, "bold", enter_bold_mode)               \
    STANDARD(Civis, "civis", cursor_invisible)            \
    STANDARD(Clear, "clear", clear_screen)                \
    STANDARD(Cnorm, "cnorm", cursor_normal)               \
    STANDARD(Cr, "cr", carriage_return)                   \
    STANDARD(Csr, "csr", change_scroll_region)            \
    STANDARD(Cuf, "cuf", parm_right_cursor)               \
    STANDARD(Cup, "cup", cursor_address)                  \
    STANDARD(Cvvis, "cvvis", cursor_visible)              \
    STANDARD(Ed, "ed", clr_eos)                           \
    STANDARD(El, "el", clr_eol)                           \
    STANDARD(Home, "home", cursor_home)                   \
    STANDARD(Hpa, "hpa", column_address)                  \
    STANDARD(Op, "op", orig_pair)                         \
    STANDARD(Rmcup, "rmcup", exit_ca_mode)                \
    STANDARD(Rmkx, "rmkx", keypad_local)                  \
    STANDARD(Setab, "setab", set_a_background)            \
    STANDARD(Setaf, "setaf", set_a_foreground)            \
    STANDARD(Sgr0, "sgr0", exit_attribute_mode)           \
    STANDARD(Smcup, "smcup", enter_ca_mode)               \
    STANDARD(Smkx, "smkx", keypad_xmit)                   \
    STANDARD(Vpa, "vpa", row_address)                     \
    STANDARD(Ka1, "ka1", key_a1)                          \
    STANDARD(Ka3, "ka3", key_a3)                          \
    STANDARD(Kbs, "kbs", key_backspace)                   \
    STANDARD(Kc1, "kc1", key_c1)                          \
    STANDARD(Kc3, "kc3", key_c3)                          \
    STANDARD(Kcub1, "kcub1", key_left)                    \
    STANDARD(Kcud1, "kcud1", key_down)                    \
    STANDARD(Kcuf1, "kcuf1", key_right)                   \
    STANDARD(Kcuu1, "kcuu1", key_up)                      \
    STANDARD(Kdch1, "kdch1", key_dc)                      \
    STANDARD(Kend, "kend", key_end)                       \
    STANDARD(Kent, "kent", key_enter)                     \
    STANDARD(Kf1, "kf1", key_f1)                          \
    STANDARD(Kf2, "kf2", key_f2)                          \
    STANDARD(Kf3, "kf3", key_f3)                          \
    STANDARD(Kf4, "kf4", key_f4)                          \
    STANDARD(Kf5, "kf5", key_f5)                          \
    STANDARD(Kf6, "kf6", key_f6)                          \
    STANDARD(Kf7, "kf7", key_f7)                          \
    STANDARD(Kf8, "kf8", key_f8)                          \
    STANDARD(Kf9, "kf9", key_f9)                          \
    STANDARD(Kf10, "kf10", key_f10)                       \
    STANDARD(Kf11, "kf11", key_f11)                       \
    STANDARD(Kf12, "kf12", key_f12)                       \
    STANDARD(Khome, "khome", key_home)                    \
    STANDARD(Kich1, "kich1", key_ic)                      \
    STANDARD(Knp, "knp", key_npage)                       \
    STANDARD(Kpp, "kpp", key_ppage)                       \
    EXTENDED(Rgb, "RGB")                                  \
    EXTENDED(Se, "Se")                                    \
    EXTENDED(Setrgbb, "setrgbb")                          \
    EXTENDED(Setrgbf, "setrgbf")                          \
    EXTENDED(Ss, "Ss")                                    \
    EXTENDED(KEnd5, "kEND5")                              \
    EXTENDED(KHom5, "kHOM5")                              \
    EXTENDED(KLft5, "kLFT5")                              \
    EXTENDED(KNxt5, "kNXT5")                              \
    EXTENDED(KRit5, "kRIT5")

namespace arenatown {

#define ARENATOWN_ENUMERATOR(enumerator, ...) enumerator,
enum class FlagCap : unsigned char {
    ARENATOWN_FLAG_CAPABILITIES(ARENATOWN_ENUMERATOR, ARENATOWN_ENUMERATOR)
};
enum class NumberCap : unsigned char {
    ARENATOWN_NUMBER_CAPABILITIES(ARENATOWN_ENUMERATOR, ARENATOWN_ENUMERATOR)
};
enum class StringCap : unsigned char {
    ARENATOWN_STRING_CAPABILITIES(ARENATOWN_ENUMERATOR, ARENATOWN_ENUMERATOR)
};
#undef ARENATOWN_ENUMERATOR

#define ARENATOWN_ONE(...) +1
inline constexpr int kFlagCaps = 0 ARENATOWN_FLAG_CAPABILITIES(ARENATOWN_ONE, ARENATOWN_ONE);
inline constexpr int kNumberCaps = 0 ARENATOWN_NUMBER_CAPABILITIES(ARENATOWN_ONE, ARENATOWN_ONE);
inline constexpr int kStringCaps = 0 ARENATOWN_STRING_CAPABILITIES(ARENATOWN_ONE, ARENATOWN_ONE);
#undef ARENATOWN_ONE

// A capability's entry: its name, and its place among the standard ones of
// its kind, or -1 for an extended one.
struct CapabilityEntry {
    char name[8];
    short place;
};

const CapabilityEntry& EntryOf(FlagCap capability);
const CapabilityEntry& EntryOf(NumberCap capability);
const CapabilityEntry& EntryOf(StringCap capability);

}  // namespace arenatown
