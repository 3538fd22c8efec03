#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/key.h"

namespace arenatown {

// The keys that act on a waiting screen. Each scene declares it next to its
// key loop and hands it over with the wait, so that a terminal (a bot's JSON
// line, the page's row of touch keys) never works it out for itself. A key
// outside it changes nothing on that screen.
struct Accepts {
    enum class Kind {
        Keys,    // only the characters of `keys`
        AnyKey,  // every key ends the wait (Escape may also quit)
        Number,  // a typed amount: the line editor takes every key
        None,    // nothing: the program is ending
    };
    static constexpr std::size_t kMostKeys = 15;

    Kind kind = Kind::AnyKey;

    // With Keys: one character a key, in the order the screen lists them. A
    // letter is given in lower case and acts in either case; "\x1b" is
    // Escape. At most kMostKeys of them.
    static constexpr Accepts Listed(std::string_view keys) {
        Accepts accepts{Kind::Keys};
        for (std::size_t i = 0; i < keys.size() && i < kMostKeys; ++i) accepts.listed[i] = keys[i];
        accepts.count = keys.size() < kMostKeys ? keys.size() : kMostKeys;
        return accepts;
    }
    constexpr std::string_view keys() const { return std::string_view(listed.data(), count); }

    // Whether `key` acts on the screen.
    constexpr bool Includes(Key key) const {
        if (kind == Kind::AnyKey || kind == Kind::Number) return true;
        if (kind == Kind::None || key.IsExtended()) return false;
        const char lower =
            key.code >= 'A' && key.code <= 'Z' ? static_cast<char>(key.code - 'A' + 'a') : key.code;
        return keys().find(lower) != std::string_view::npos;
    }

    // Held here rather than pointed to, so that a wait can be kept after it.
    std::array<char, kMostKeys> listed{};
    std::size_t count = 0;

    friend constexpr bool operator==(const Accepts&, const Accepts&) = default;
};

inline constexpr Accepts kAnyKey{Accepts::Kind::AnyKey};

}  // namespace arenatown
