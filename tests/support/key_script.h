#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "console/key.h"
#include "journal/key_names.h"
#include "scripted_terminal.h"

namespace arenatown {

// Keys written as text: plain characters are typed as they stand, and a
// key's name (as journals write it) in braces is one key, e.g. "ab{Left}{Ins}c".
inline std::vector<Key> Keys(std::string_view script) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            keys.push_back(Key::Char(script[i]));
            continue;
        }
        const std::size_t close = script.find('}', i);
        const std::string_view name = script.substr(i + 1, close - i - 1);
        if (const auto key = KeyFromName(name))
            keys.push_back(*key);
        else
            ADD_FAILURE() << "no key named " << name;
        i = close;
    }
    return keys;
}

// Scripts the keys of `script` (as Keys reads it); only the first carries the delay.
inline void Script(testing::ScriptedTerminal& terminal, std::string_view script, Millis delay = 0) {
    for (Key key : Keys(script)) {
        terminal.Press(key, delay);
        delay = 0;
    }
}

}  // namespace arenatown
