#include "terminals/full_screen/cursor_style.h"

#include <string_view>

#include "terminals/full_screen/terminfo.h"

namespace arenatown {

namespace {

constexpr const char* kSetStyle = "\x1b[%p1%d q";
// Style 0: the one the user configured, for the terminals that read it so.
constexpr const char* kConfiguredStyle = "\x1b[0 q";
// Style 2: a steady block.
constexpr const char* kSteadyBlock = "\x1b[2 q";

struct KnownType {
    std::string_view prefix;  // of TERM
    const char* reset;
};

constexpr KnownType kKnownTypes[] = {
    // rxvt-unicode reads style 0 as a blinking block and keeps no note of
    // its settings' style: its default, a steady block, is what comes back.
    {"rxvt-unicode", kSteadyBlock},
    // kitty reads style 0 as the shape its settings give.
    {"xterm-kitty", kConfiguredStyle},
    {"kitty", kConfiguredStyle},
};

// The reset of the type's own, or null for a type not known to take styles.
const char* KnownReset(const TerminalEnvironment& environment) {
    if (environment.term == nullptr) return nullptr;
    const std::string_view term = environment.term;
    // tmux reads style 0 as its own default, its outer terminal's.
    if (InsideMultiplexer(environment) == Multiplexer::Tmux &&
        (term.starts_with("screen") || term.starts_with("tmux")))
        return kConfiguredStyle;
    for (const KnownType& known : kKnownTypes)
        if (term.starts_with(known.prefix)) return known.reset;
    return nullptr;
}

}  // namespace

CursorStyleStrings CursorStyleFor(const TerminalEnvironment& environment) {
    std::string set = Capability(StringCap::Ss);
    std::string reset = Expand(Capability(StringCap::Se).c_str());
    if (!set.empty() && !reset.empty()) return {std::move(set), std::move(reset)};
    const char* known = KnownReset(environment);
    if (known == nullptr) return {};
    return {kSetStyle, known};
}

}  // namespace arenatown
