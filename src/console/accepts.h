#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/key.h"

namespace arenatown {

// The keys that act on a waiting screen. A menu makes it from its
// declaration (game/menu_screen.h) and hands it over with the wait, so that a
// terminal (a bot's JSON line, the page's keys) never works it out for
// itself. What a key outside `keys` does is `others`.
struct Accepts {
    enum class Kind {
        Keys,    // the characters of `keys`; any other key as `others` says
        AnyKey,  // every key ends the wait (Escape may also quit)
        Number,  // a typed amount: the line editor takes every key
        None,    // nothing: the program is ending
    };
    // What a key outside `keys` does on a Keys screen.
    enum class Others {
        Nothing,     // the screen stays as it was
        ShowsAgain,  // the menu prints its question and choices again below (the fight menu)
    };
    static constexpr std::size_t kMostKeys = 15;

    Kind kind = Kind::AnyKey;
    Others others = Others::Nothing;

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

    // Whether `key` acts on the screen: one of `keys`, or any key where
    // every key does something.
    constexpr bool Includes(Key key) const {
        if (kind == Kind::AnyKey || kind == Kind::Number) return true;
        if (kind == Kind::None) return false;
        if (others != Others::Nothing) return true;
        return Lists(key);
    }

    // Whether `key` is one of `keys`.
    constexpr bool Lists(Key key) const {
        if (kind != Kind::Keys || key.IsExtended()) return false;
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
