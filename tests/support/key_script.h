#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "console/key.h"
#include "scripted_terminal.h"

namespace arenatown {

// Keys written as text: plain characters are typed as they stand, and a name
// in braces is one key, e.g. "ab{Left}{Ins}c".
inline std::vector<Key> Keys(std::string_view script) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named kNamed[] = {
        {"Ins", Key::Extended(scan::Insert)},
        {"Del", Key::Extended(scan::Delete)},
        {"Left", Key::Extended(scan::Left)},
        {"Right", Key::Extended(scan::Right)},
        {"Home", Key::Extended(scan::Home)},
        {"End", Key::Extended(scan::End)},
        {"CtrlLeft", Key::Extended(scan::CtrlLeft)},
        {"CtrlRight", Key::Extended(scan::CtrlRight)},
        {"CtrlEnd", Key::Extended(scan::CtrlEnd)},
        {"CtrlHome", Key::Extended(scan::CtrlHome)},
        {"CtrlPgDn", Key::Extended(scan::CtrlPageDown)},
        {"Up", Key::Extended(scan::Up)},
        {"Down", Key::Extended(scan::Down)},
        {"PgUp", Key::Extended(scan::PageUp)},
        {"PgDn", Key::Extended(scan::PageDown)},
        {"F1", Key::Extended(scan::F1)},
        {"F10", Key::Extended(scan::F10)},
        {"F12", Key::Extended(scan::F12)},
        {"AltA", Key::Extended(30)},
        {"AltZ", Key::Extended(44)},
        {"AltQ", Key::Extended(16)},
        {"AltM", Key::Extended(50)},
        {"Esc", Key::Char(code::Escape)},
        {"CtrlU", Key::Char(code::CtrlU)},
        {"BS", Key::Char(code::Backspace)},
        {"Tab", Key::Char(code::Tab)},
        {"CtrlC", Key::Char(code::CtrlC)},
        {"Ctrl2", Key::Extended(scan::CtrlTwo)},
    };
    std::vector<Key> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            keys.push_back(Key::Char(script[i]));
            continue;
        }
        const std::size_t close = script.find('}', i);
        const std::string_view name = script.substr(i + 1, close - i - 1);
        bool found = false;
        for (const Named& named : kNamed) {
            if (named.name == name) {
                keys.push_back(named.key);
                found = true;
            }
        }
        if (!found) ADD_FAILURE() << "no key named " << name;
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
