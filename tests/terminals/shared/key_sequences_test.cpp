#include "terminals/shared/key_sequences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "describe_key.h"

namespace arenatown {
namespace {

std::optional<Key> SequenceFor(std::string_view bytes) {
    for (const SequenceKey& s : KnownSequences())
        if (bytes == s.bytes) return s.key;
    return std::nullopt;
}

TEST(KnownSequences, MapTheFormsTerminalsSendToPcKeys) {
    struct Case {
        const char* bytes;
        Key expected;
    };
    const Case cases[] = {
        {"\x1b[A", Key::Extended(scan::Up)},
        {"\x1bOB", Key::Extended(scan::Down)},
        {"\x1b[D", Key::Extended(scan::Left)},
        {"\x1bOC", Key::Extended(scan::Right)},
        {"\x1b[H", Key::Extended(scan::Home)},
        {"\x1b[F", Key::Extended(scan::End)},
        {"\x1bOH", Key::Extended(scan::Home)},
        {"\x1bOF", Key::Extended(scan::End)},
        {"\x1b[1~", Key::Extended(scan::Home)},
        {"\x1b[4~", Key::Extended(scan::End)},
        {"\x1b[7~", Key::Extended(scan::Home)},
        {"\x1b[8~", Key::Extended(scan::End)},
        {"\x1b[2~", Key::Extended(scan::Insert)},
        {"\x1b[3~", Key::Extended(scan::Delete)},
        {"\x1b[5~", Key::Extended(scan::PageUp)},
        {"\x1b[6~", Key::Extended(scan::PageDown)},
        {"\x1bOP", Key::Extended(scan::F1)},
        {"\x1b[[A", Key::Extended(scan::F1)},
        {"\x1b[[E", Key::Extended(63)},
        {"\x1b[15~", Key::Extended(63)},
        {"\x1b[21~", Key::Extended(scan::F10)},
        {"\x1b[23~", Key::Extended(scan::F11)},
        {"\x1b[24~", Key::Extended(scan::F12)},
        {"\x1b[1;5D", Key::Extended(scan::CtrlLeft)},
        {"\x1b[1;5C", Key::Extended(scan::CtrlRight)},
        {"\x1b[1;5F", Key::Extended(scan::CtrlEnd)},
        {"\x1b[6;5~", Key::Extended(scan::CtrlPageDown)},
        {"\x1b[1;5H", Key::Extended(scan::CtrlHome)},
        {"\x1bOM", Key::Char(code::Enter)},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (char ch : std::string_view(c.bytes + 1)) shown += ch;
        EXPECT_EQ(Describe(SequenceFor(c.bytes)), Describe(c.expected)) << "ESC " << shown;
    }
}

// A sequence that is the start of another cannot be bound next to it: the
// key reader would take the shorter one and leave the rest as typed keys.
TEST(KnownSequences, AreEscapeSequencesNoneOfWhichStartsAnother) {
    const auto sequences = KnownSequences();
    for (const SequenceKey& a : sequences) {
        const std::string_view bytes = a.bytes;
        EXPECT_GE(bytes.size(), 3u) << bytes.substr(1);
        EXPECT_EQ(bytes.front(), '\x1b') << bytes.substr(1);
        for (const SequenceKey& b : sequences) {
            if (&a == &b) continue;
            EXPECT_FALSE(std::string_view(b.bytes).starts_with(bytes))
                << "ESC" << bytes.substr(1) << " starts ESC" << std::string_view(b.bytes).substr(1);
        }
    }
}

TEST(KeyTables, ReachEveryPcKeyWithoutACharacter) {
    std::vector<Key> reachable;
    for (const NamedKey& k : NamedKeys()) reachable.push_back(k.key);
    for (const SequenceKey& k : KnownSequences()) reachable.push_back(k.key);
    std::vector<unsigned char> wanted = {
        scan::Up,       scan::Down,      scan::Left,    scan::Right,        scan::Home,    scan::End,
        scan::PageUp,   scan::PageDown,  scan::Insert,  scan::Delete,       scan::F11,     scan::F12,
        scan::CtrlLeft, scan::CtrlRight, scan::CtrlEnd, scan::CtrlPageDown, scan::CtrlHome};
    for (unsigned char f = scan::F1; f <= scan::F10; ++f) wanted.push_back(f);
    for (unsigned char s : wanted) {
        bool found = false;
        for (Key k : reachable) found = found || k == Key::Extended(s);
        EXPECT_TRUE(found) << "scan " << int{s};
    }
}

}  // namespace
}  // namespace arenatown
