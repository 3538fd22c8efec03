#include "terminals/full_screen/cursor_style.h"

#include <string_view>

#include "terminals/full_screen/terminfo.h"

namespace arenatown {

namespace {

bool TakesDecscusr(std::string_view term, const char* tmux) {
    for (std::string_view known : {"rxvt-unicode", "xterm-kitty", "kitty"})
        if (term.starts_with(known)) return true;
    const bool insideTmux = tmux != nullptr && *tmux != '\0';
    return insideTmux && (term.starts_with("screen") || term.starts_with("tmux"));
}

}  // namespace

CursorStyleStrings CursorStyleFor(const char* term, const char* tmux) {
    std::string set = Capability(StringCap::Ss);
    std::string reset = Expand(Capability(StringCap::Se).c_str());
    if (!set.empty() && !reset.empty()) return {std::move(set), std::move(reset)};
    if (term == nullptr || !TakesDecscusr(term, tmux)) return {};
    // Style 0 is the one the user configured.
    return {"\x1b[%p1%d q", "\x1b[0 q"};
}

}  // namespace arenatown
