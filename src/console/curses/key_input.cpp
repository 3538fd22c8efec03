#include "console/curses/key_input.h"

#include <curses.h>

#include <string>

#include "console/curses/terminfo.h"
#include "console/key_decoding.h"
#include "console/key_sequences.h"

namespace arenatown {

namespace {

// Key codes for the sequences we bind ourselves, far above the ones curses
// hands out for the terminal database's own and extended key names.
constexpr int kOwnKeyCodeBase = 0x6000;

}  // namespace

void KeyInput::Bind() {
    keyCodes_[KEY_BACKSPACE] = Key::Char(code::Backspace);
    keyCodes_[KEY_ENTER] = Key::Char(code::Enter);
    int nextOwnCode = kOwnKeyCodeBase;
    auto bind = [&](const std::string& bytes, Key key) {
        if (bytes.empty()) return;
        const int existing = key_defined(bytes.c_str());
        if (existing > 0) {
            keyCodes_.emplace(existing, key);  // the first binding of a code wins
            return;
        }
        // Negative: a prefix of a longer key or the other way round; binding
        // it would break that key.
        if (existing < 0) return;
        if (bytes.size() < 2) return;
        const int own = nextOwnCode++;
        if (define_key(bytes.c_str(), own) == OK) keyCodes_.emplace(own, key);
    };
    for (const NamedKey& named : NamedKeys()) bind(Capability(named.capability), named.key);
    for (const SequenceKey& sequence : KnownSequences()) bind(sequence.bytes, sequence.key);

    auto bindMouse = [&](const char* start, MouseReport report) {
        const int existing = key_defined(start);
        if (existing == KEY_MOUSE) {
            mouseCodes_.emplace(existing, report);
        } else if (existing == 0) {
            const int own = nextOwnCode++;
            if (define_key(start, own) == OK) mouseCodes_.emplace(own, report);
        }
    };
    bindMouse("\x1b[<", MouseReport::Decimal);
    bindMouse("\x1b[M", MouseReport::ThreeBytes);
}

void KeyInput::Push(int input, KeyQueue& keys) const {
    if (input >= 0 && input <= 255) {
        if (auto key = KeyForByte(input)) keys.Push(*key);
        return;
    }
    const auto found = keyCodes_.find(input);
    if (found != keyCodes_.end()) keys.Push(found->second);
}

void KeyInput::Read(KeyQueue& keys) {
    int input = getch();
    while (input != ERR) {
        if (const auto mouse = mouseCodes_.find(input); mouse != mouseCodes_.end()) {
            // The report's bytes came together with its start; none of them is a key.
            if (mouse->second == MouseReport::ThreeBytes) {
                for (int i = 0; i < 3 && getch() != ERR; ++i) {
                }
                input = getch();
            } else {
                do input = getch();
                while ((input >= '0' && input <= '9') || input == ';');
                if (input == 'M' || input == 'm') input = getch();
            }
            continue;
        }
        if (input != code::Escape) {
            Push(input, keys);
            input = getch();
            continue;
        }
        // Whatever follows at once was sent with the Escape: curses has already
        // waited the escape delay for it.
        const int next = getch();
        if (next == ERR) {
            keys.Push(Key::Char(code::Escape));
            break;
        }
        const EscapePair pair = CombineEscape(next);
        if (pair.key) keys.Push(*pair.key);
        input = pair.nextStandsAlone ? next : getch();
    }
}

}  // namespace arenatown
