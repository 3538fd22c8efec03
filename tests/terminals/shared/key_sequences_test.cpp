/*
 * Table tests for two lookups on a single byte. KeyForByte turns ASCII and control bytes into keys
 * and yields nothing from 128 up, while AltLetterScan gives a letter's scan code on the PC
 * keyboard.
 */
#include "terminals/shared/key_sequences.h"

#include <gtest/gtest.h>

#include <optional>

#include "describe_key.h"

namespace arenatown {
namespace {

struct ByteCase {
    // An int, so that 128 to 255 stay positive even where char is signed.
    int byte;
    std::optional<Key> expected;
};

TEST(KeyForByte, GivesThePcCodeOrDropsTheByte) {
    const ByteCase cases[] = {
        {'\r', Key::Char(code::Enter)},
        {'\n', Key::Char(code::Enter)},
        {8, Key::Char(code::Backspace)},
        {127, Key::Char(code::Backspace)},
        {'\t', Key::Char(code::Tab)},
        {27, Key::Char(code::Escape)},
        {3, Key::Char(code::CtrlC)},
        {21, Key::Char(code::CtrlU)},
        {26, Key::Char(26)},
        {1, Key::Char(1)},
        {' ', Key::Char(' ')},
        {'a', Key::Char('a')},
        {'Z', Key::Char('Z')},
        {'~', Key::Char('~')},
        // Ctrl+Space: the PC's Ctrl+2, code 0 and scan code 3.
        {0, Key::Extended(3)},
        // Parts of characters, which need the bytes around them.
        {0xC3, std::nullopt},
        {0xA9, std::nullopt},
        {128, std::nullopt},
        {255, std::nullopt},
    };
    // Both sides go through Describe, so a dropped byte is compared and printed as text too.
    for (const ByteCase& c : cases)
        EXPECT_EQ(Describe(KeyForByte(c.byte)), Describe(c.expected)) << "byte " << c.byte;
}

TEST(AltLetterScan, FollowsTheKeyboardRowsAndHasNoneForOtherBytes) {
    struct Case {
        char letter;
        // 0 means the byte is no letter; 'a' and 'A' share 30.
        unsigned char scan;
    };
    const Case cases[] = {
        {'a', 30}, {'A', 30}, {'q', 16}, {'x', 45}, {'z', 44},
        {'O', 24}, {'1', 0},  {'[', 0},  {'\r', 0}, {'\x1b', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int{AltLetterScan(c.letter)}, int{c.scan}) << "byte " << int{c.letter};
}

}  // namespace
}  // namespace arenatown
