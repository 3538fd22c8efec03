#include "journal/key_names.h"

#include <charconv>

namespace arenatown {

namespace {

// The name in place, not a pointer to it: a table without pointers needs no
// relocation at start, so it stays in pages all running games share.
struct NamedKey {
    char name[10];
    Key key;
};

constexpr Key Ext(unsigned char s) { return Key::Extended(s); }

// The keys the game, the line editor or a terminal gives a meaning to: the
// one table of key names. The key header's codes, the keys the terminals
// decode and the page's key table are checked against it entry by entry.
constexpr NamedKey kNamedKeys[] = {
    {"Space", Key::Char(' ')},
    {"Enter", Key::Char(code::Enter)},
    {"Esc", Key::Char(code::Escape)},
    {"Tab", Key::Char(code::Tab)},
    {"BS", Key::Char(code::Backspace)},
    {"CtrlA", Key::Char(1)},
    {"CtrlB", Key::Char(2)},
    {"CtrlC", Key::Char(code::CtrlC)},
    {"CtrlD", Key::Char(4)},
    {"CtrlE", Key::Char(5)},
    {"CtrlF", Key::Char(6)},
    {"CtrlG", Key::Char(7)},
    {"CtrlJ", Key::Char(10)},
    {"CtrlK", Key::Char(11)},
    {"CtrlL", Key::Char(12)},
    {"CtrlN", Key::Char(14)},
    {"CtrlO", Key::Char(15)},
    {"CtrlP", Key::Char(16)},
    {"CtrlQ", Key::Char(17)},
    {"CtrlR", Key::Char(18)},
    {"CtrlS", Key::Char(19)},
    {"CtrlT", Key::Char(20)},
    {"CtrlU", Key::Char(code::CtrlU)},
    {"CtrlV", Key::Char(22)},
    {"CtrlW", Key::Char(23)},
    {"CtrlX", Key::Char(24)},
    {"CtrlY", Key::Char(25)},
    {"CtrlZ", Key::Char(26)},
    {"Ctrl2", Ext(scan::CtrlTwo)},
    {"Ins", Ext(scan::Insert)},
    {"Del", Ext(scan::Delete)},
    {"Home", Ext(scan::Home)},
    {"End", Ext(scan::End)},
    {"PgUp", Ext(scan::PageUp)},
    {"PgDn", Ext(scan::PageDown)},
    {"Up", Ext(scan::Up)},
    {"Down", Ext(scan::Down)},
    {"Left", Ext(scan::Left)},
    {"Right", Ext(scan::Right)},
    {"CtrlLeft", Ext(scan::CtrlLeft)},
    {"CtrlRight", Ext(scan::CtrlRight)},
    {"CtrlEnd", Ext(scan::CtrlEnd)},
    {"CtrlHome", Ext(scan::CtrlHome)},
    {"CtrlPgDn", Ext(scan::CtrlPageDown)},
    {"F1", Ext(scan::F1)},
    {"F2", Ext(scan::F1 + 1)},
    {"F3", Ext(scan::F1 + 2)},
    {"F4", Ext(scan::F1 + 3)},
    {"F5", Ext(scan::F1 + 4)},
    {"F6", Ext(scan::F1 + 5)},
    {"F7", Ext(scan::F1 + 6)},
    {"F8", Ext(scan::F1 + 7)},
    {"F9", Ext(scan::F1 + 8)},
    {"F10", Ext(scan::F10)},
    {"F11", Ext(scan::F11)},
    {"F12", Ext(scan::F12)},
};

constexpr std::string_view kCodePrefix = "Code";
constexpr std::string_view kScanPrefix = "Scan";
constexpr std::string_view kAltPrefix = "Alt";

bool Printable(char c) { return c > ' ' && c < 127; }

// The number after `prefix` in `name`, 0 to 255 and written as KeyName
// writes it (no sign, no leading zero), or none.
std::optional<unsigned char> NumberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 255) return std::nullopt;
    return static_cast<unsigned char>(value);
}

}  // namespace

std::string KeyName(Key key) {
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return std::string(named.name);
    if (!key.IsExtended()) {
        if (Printable(key.code)) return std::string(1, key.code);
        return std::string(kCodePrefix) + std::to_string(static_cast<unsigned char>(key.code));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (AltLetterScan(letter) == key.scan) return std::string(kAltPrefix) + letter;
    return std::string(kScanPrefix) + std::to_string(key.scan);
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1 && Printable(name.front())) return Key::Char(name.front());
    for (const NamedKey& named : kNamedKeys)
        if (named.name == name) return named.key;
    if (name.size() == kAltPrefix.size() + 1 && name.starts_with(kAltPrefix) && name.back() >= 'A' &&
        name.back() <= 'Z')
        return Key::Extended(AltLetterScan(name.back()));
    std::optional<Key> key;
    if (const auto code = NumberAfter(name, kCodePrefix); code && *code != 0)
        key = Key::Char(static_cast<char>(*code));
    else if (const auto scanCode = NumberAfter(name, kScanPrefix))
        key = Key::Extended(*scanCode);
    // Only the one spelling KeyName gives: "Code65" is "A", "Scan72" is "Up".
    if (key && KeyName(*key) == name) return key;
    return std::nullopt;
}

}  // namespace arenatown
