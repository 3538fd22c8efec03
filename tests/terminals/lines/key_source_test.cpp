/*
 * Checks how bytes read from a script or a person become keys, whichever way the reads happen to
 * cut them. Each case goes through a fresh decoder at every possible split, then the wait passes,
 * which settles whatever was still held. The expected keys are written in the notation that Keys
 * reads. The last test stops halfway instead, to see that an unfinished sequence is held and not
 * typed.
 */
#include "terminals/lines/key_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"

namespace arenatown {
namespace {

// `bytes` in two reads, split after `split` bytes, and then the wait passes
// with nothing more.
std::vector<Key> Decode(std::string_view bytes, KeySource source, std::size_t split) {
    // A new decoder for each split, since one keeps the start of an unfinished sequence between
    // feeds.
    KeyDecoder decoder = LineKeyDecoder(source);
    std::vector<Key> keys;
    decoder.Feed(bytes.substr(0, split), keys);
    decoder.Feed(bytes.substr(split), keys);
    // Without this a trailing Escape would stay held: "5" and ESC give 5 and Escape only once
    // nothing more can follow, while an unfinished ESC [ 2 is dropped.
    decoder.WaitPassed(keys);
    return keys;
}

// Every split gives the keys of the bytes read at once.
void ExpectKeys(std::string_view bytes, KeySource source, const std::vector<Key>& expected) {
    // Both ends are included, so one of the two reads is empty there. The three bytes of ESC [ A
    // are tried with splits 0 to 3.
    for (std::size_t split = 0; split <= bytes.size(); ++split)
        EXPECT_EQ(Decode(bytes, source, split), expected) << "split after byte " << split;
}

constexpr auto kScript = KeySource::Script;
constexpr auto kPerson = KeySource::Person;

struct BytesCase {
    const char* name;
    // A view and not a C string, so that a case can hold a NUL byte; such a case must give its
    // length, as "a\0z" does with 3.
    std::string_view bytes;
    KeySource source;
    const char* keys;  // as Keys reads them
};

// GoogleTest finds this by its name and prints the case's name instead of raw control bytes.
void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.name; }

class KeyBytes : public ::testing::TestWithParam<BytesCase> {};

// The same bytes can mean different keys by source. ESC before a letter is Escape and then the
// letter from a script, but one Alt key from a person, whose terminal sends Alt that way.
TEST_P(KeyBytes, BecomeTheKeysAPersonWouldPress) {
    const BytesCase& c = GetParam();
    ExpectKeys(c.bytes, c.source, Keys(c.keys));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBytes,
    ::testing::Values(
        BytesCase{"CarriageReturnAndLineFeedAreEnter", "1\r2\n", kScript, "1\r2\r"},
        BytesCase{"DeleteByteIsBackspace", "7\x7f", kScript, "7{BS}"},
        BytesCase{"NulIsCtrl2", std::string_view("a\0z", 3), kScript, "a{Ctrl2}z"},
        // The PC's code of e acute is 130.
        BytesCase{"Utf8CharacterIsItsPcCode", "1\xc3\xa9" "2", kScript, "1\x82" "2"},
        BytesCase{"Utf8CharacterFromAPerson", "\xc3\xa9", kPerson, "\x82"},
        BytesCase{"CharacterThePcLacksIsDropped", "1\xe2\x82\xac" "2", kScript, "12"},
        // A byte that is no UTF-8 is its Latin-1 character, as in the full screen.
        BytesCase{"LoneLatin1ByteIsItsCharacter", "1\xe9" "2", kScript, "1\x82" "2"},
        BytesCase{"LoneLatin1ByteFromAPerson", "\xe9", kPerson, "\x82"},
        BytesCase{"CursorAndEditingKeys", "\x1b[A\x1bOD\x1b[3~\x1b[2~\x1b[H\x1b[F", kScript,
                  "{Up}{Left}{Del}{Ins}{Home}{End}"},
        BytesCase{"CtrlWithCursorKeysAndFunctionKeys", "\x1b[1;5D\x1b[1;5C\x1bOP\x1b[21~", kScript,
                  "{CtrlLeft}{CtrlRight}{F1}{F10}"},
        BytesCase{"ScriptEscapeBeforeALetterIsEscape", "\x1bn", kScript, "{Esc}n"},
        BytesCase{"ScriptEscapeBeforeADigit", "12\x1b" "3\r", kScript, "12{Esc}3\r"},
        BytesCase{"ScriptEscapeBeforeACharacter", "\x1b\xc3\xa9", kScript, "{Esc}\x82"},
        BytesCase{"ScriptEscapeBeforeASequence", "\x1b\x1b[A", kScript, "{Esc}{Up}"},
        // A script sends no strings: its ESC ] is Escape and a bracket.
        BytesCase{"ScriptEscapeBeforeABracket", "\x1b]1\x07", kScript, "{Esc}]1\a"},
        BytesCase{"PersonEscapeWithALetterIsAlt", "\x1b" "a", kPerson, "{AltA}"},
        BytesCase{"PersonAltWithACharacterIsDropped", "\x1b\xc3\xa9" "1", kPerson, "1"},
        BytesCase{"PersonAnswerToAQueryIsDropped", "\x1b]11;rgb:0/0/0\x07" "1", kPerson, "1"},
        BytesCase{"PersonDoubleEscape", "\x1b\x1b", kPerson, "{Esc}{Esc}"},
        BytesCase{"ScriptDoubleEscape", "\x1b\x1b", kScript, "{Esc}{Esc}"},
        BytesCase{"AtTheEndALoneEscapeIsEscape", "5\x1b", kScript, "5{Esc}"},
        BytesCase{"AtTheEndAPersonsLoneEscapeIsEscape", "\x1b", kPerson, "{Esc}"},
        BytesCase{"AtTheEndAnUnfinishedSequenceIsDropped", "5\x1b[2", kScript, "5"},
        BytesCase{"AtTheEndAScriptsEscapeOIsNoAltKey", "5\x1bO", kScript, "5"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct UnknownCase {
    const char* name;
    std::string_view sequence;
};

void PrintTo(const UnknownCase& c, std::ostream* out) { *out << c.name; }

class UnknownSequence : public ::testing::TestWithParam<UnknownCase> {};

// Between two digits, from a script and from a person: nothing of it is typed.
TEST_P(UnknownSequence, IsDroppedWhole) {
    // The digits catch both kinds of mistake: a sequence ended too early would type its tail, such
    // as the ~ of ESC [ 25 ~, and one ended too late would swallow the 2.
    const std::string bytes = "1" + std::string(GetParam().sequence) + "2";
    for (KeySource source : {kScript, kPerson}) {
        // Names the source in a failure, as the split reported by ExpectKeys does not tell which
        // of the two was being decoded.
        SCOPED_TRACE(source == kScript ? "script" : "person");
        ExpectKeys(bytes, source, Keys("12"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UnknownSequence,
    ::testing::Values(UnknownCase{"F13", "\x1b[25~"}, UnknownCase{"ExtendedKeyboardReport", "\x1b[97;5u"},
                      UnknownCase{"ModifiedBacktab", "\x1b[1;9Z"}, UnknownCase{"RxvtCtrlInsert", "\x1b[2^"},
                      UnknownCase{"PrivateParameters", "\x1b[?1;2c"},
                      UnknownCase{"IntermediateByte", "\x1b[1 q"}, UnknownCase{"ModifiedSs3", "\x1bO5D"}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks between the two feeds, where the split tests see only the final keys. After "5" and ESC [
// 1 ; only the 5 is out and the decoder says it is waiting. The next "5D" completes Ctrl with the
// left cursor key, so its 5 is a parameter and never a typed digit, and nothing is left to wait
// for.
TEST(KeyBytes, HoldTheStartOfASequenceUntilTheWaitPasses) {
    for (KeySource source : {kScript, kPerson}) {
        KeyDecoder decoder = LineKeyDecoder(source);
        std::vector<Key> keys;
        decoder.Feed("5\x1b[1;", keys);
        EXPECT_EQ(keys, Keys("5"));
        EXPECT_TRUE(decoder.Waiting());
        decoder.Feed("5D", keys);
        EXPECT_EQ(keys, Keys("5{CtrlLeft}"));
        EXPECT_FALSE(decoder.Waiting());
    }
}

}  // namespace
}  // namespace arenatown
