/*
 * Checks how raw terminal bytes decode into keys, and how many of them a call uses up. Each case
 * runs as a test of its own, and its expected keys are written in the key script notation that
 * Keys parses. The cases turn on two inputs besides the bytes: who sent them, and whether more may
 * follow.
 */
#include "console/lines/key_bytes.h"

#include <gtest/gtest.h>

#include "key_script.h"

namespace arenatown {
namespace {

struct BytesCase {
    // Also becomes part of the gtest test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::string_view bytes;
    // Decides what Escape before a letter means: two keys from a script, one Alt key from a
    // person.
    KeySource source;
    // When true, an incomplete sequence at the end is held back; when false, its bytes become
    // keys.
    bool more;
    const char* keys;  // as Keys reads them
    // Counts bytes, not keys: "5", Escape, "[" with more to come gives one key and uses 1, leaving
    // two bytes for later.
    std::size_t used;
};

// gtest finds this by argument type and prints the name in place of the raw struct.
void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.name; }

class KeyBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(KeyBytes, BecomeTheKeysAPersonWouldPress) {
    const BytesCase& c = GetParam();
    const DecodedKeys decoded = DecodeKeys(c.bytes, c.source, c.more);
    EXPECT_EQ(decoded.keys, Keys(c.keys));
    EXPECT_EQ(decoded.used, c.used);
}

constexpr auto kScript = KeySource::Script;
constexpr auto kPerson = KeySource::Person;

// Some literals are split after \x1b because a hex escape would swallow a following digit or a
// letter from a to f. The NUL case passes its length, 5, since a plain literal would end at the
// NUL; its two bytes above 0x7F give no key but count as used.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBytes,
    ::testing::Values(
        BytesCase{"CarriageReturnAndLineFeedAreEnter", "1\r2\n", kScript, true, "1\r2\r", 4},
        BytesCase{"DeleteByteIsBackspace", "7\x7f", kScript, true, "7{BS}", 2},
        BytesCase{"NulIsCtrl2", std::string_view("a\0\xc3\xa9z", 5), kScript, true, "a{Ctrl2}z", 5},
        BytesCase{"CursorAndEditingKeys", "\x1b[A\x1bOD\x1b[3~\x1b[2~\x1b[H\x1b[F", kScript, true,
                  "{Up}{Left}{Del}{Ins}{Home}{End}", 20},
        BytesCase{"CtrlWithCursorKeysAndFunctionKeys", "\x1b[1;5D\x1b[1;5C\x1bOP\x1b[21~", kScript, true,
                  "{CtrlLeft}{CtrlRight}{F1}{F10}", 20},
        BytesCase{"ScriptEscapeBeforeALetterIsEscape", "\x1bn", kScript, true, "{Esc}n", 2},
        BytesCase{"ScriptEscapeBeforeADigit",
                  "12\x1b"
                  "3\r",
                  kScript, true, "12{Esc}3\r", 5},
        BytesCase{"PersonEscapeWithALetterIsAlt",
                  "\x1b"
                  "a",
                  kPerson, true, "{AltA}", 2},
        BytesCase{"PersonDoubleEscape", "\x1b\x1b", kPerson, false, "{Esc}{Esc}", 2},
        BytesCase{"AnUnfinishedSequenceWaitsForMore", "5\x1b[", kScript, true, "5", 1},
        BytesCase{"ALoneEscapeWaitsForMore", "\x1b", kPerson, true, "", 0},
        BytesCase{"AtTheEndAnUnfinishedSequenceIsItsBytes", "\x1b[", kScript, false, "{Esc}[", 2},
        BytesCase{"AtTheEndALoneEscapeIsEscape", "\x1b", kPerson, false, "{Esc}", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown
