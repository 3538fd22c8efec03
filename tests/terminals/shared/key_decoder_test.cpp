#include "terminals/shared/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "describe_key.h"

namespace arenatown {
namespace {

// The bytes arrive in one read, and then nothing more comes within the wait.
std::vector<Key> Decode(std::string_view bytes, InputEncoding encoding = InputEncoding::Utf8) {
    KeyDecoder decoder(encoding);
    std::vector<Key> keys;
    decoder.Feed(bytes, keys);
    decoder.WaitPassed(keys);
    return keys;
}

constexpr Key Up = Key::Extended(scan::Up);
constexpr Key Esc = Key::Char(code::Escape);
constexpr Key Two = Key::Char('2');
constexpr Key Pc(unsigned char code) { return Key::Char(static_cast<char>(code)); }

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    std::vector<Key> expected;
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const DecodeCase kCases[] = {
    {"Arrow", "\x1b[A", {Up}},
    {"ArrowInApplicationMode", "\x1bOA", {Up}},
    {"LinuxF1", "\x1b[[A", {Key::Extended(scan::F1)}},
    {"CtrlLeft", "\x1b[1;5D", {Key::Extended(scan::CtrlLeft)}},
    {"KeypadEnter", "\x1bOM", {Key::Char(code::Enter)}},
    {"DigitsAroundAKey", "1\x1b[A" "2", {Key::Char('1'), Up, Two}},
    // Sequences no table knows go whole, whatever their parameters and final byte.
    {"RxvtCtrlInsert", "\x1b[2^" "2", {Two}},
    {"F13", "\x1b[25~" "2", {Two}},
    {"ModifiedBacktab", "\x1b[1;9Z" "2", {Two}},
    {"ExtendedKeyboardReport", "\x1b[97;5u" "2", {Two}},
    {"PrivateParameters", "\x1b[?1;2c" "2", {Two}},
    {"IntermediateByte", "\x1b[1 q" "2", {Two}},
    {"ModifiedSs3", "\x1bO5D" "2", {Two}},
    {"VeryLongParameters", std::string_view("\x1b[" "11111111111111111111111111111111111111111111111A" "2"), {Two}},
    // Strings: answers to queries, ended by BEL or ST.
    {"OscEndedByBell", "\x1b]11;rgb:0000/0000/0000\x07" "2", {Two}},
    {"OscEndedBySt", "\x1b]0;title 1\x1b\\" "2", {Two}},
    {"Dcs", "\x1bP1$r0m\x1b\\" "2", {Two}},
    {"StringCutShortByASequence", "\x1b]0;x\x1b[A", {Up}},
    // The other strings of ECMA-48, read to their end like OSC and DCS.
    {"Apc", "\x1b_Gi=1;OK\x1b\\" "2", {Two}},
    {"Pm", "\x1b^privacy 2\x1b\\" "2", {Two}},
    {"Sos", "\x1bXstart 2\x1b\\" "2", {Two}},
    {"ApcEndedByBell", "\x1b_2\x07" "2", {Two}},
    {"ApcCancelled", "\x1b_22\x18" "2", {Two}},
    {"OscCancelled", "\x1b]0;22\x18" "2", {Two}},
    {"DcsCancelled", "\x1bP1$r22\x18" "2", {Two}},
    {"OscSubstituted", "\x1b]0;22\x1a" "2", {Two}},
    {"AltX", "\x1bX", {Key::Extended(45)}},
    // C1 controls: 8-bit, and as UTF-8, are ESC and their 7-bit byte.
    {"C1Csi", "\x9b" "2~" "2", {Key::Extended(scan::Insert), Two}},
    {"C1CsiArrow", "\x9b" "A", {Up}},
    {"C1Ss3", "\x8f" "A", {Up}},
    {"C1OscEndedByC1St", "\x9d" "0;2\x9c" "2", {Two}},
    {"C1OscEndedBySt", "\x9d" "0;2\x1b\\" "2", {Two}},
    {"C1StAlone", "\x9c" "2", {Two}},
    {"C1ApcPmSosDcs", "\x9f" "2\x9c" "\x9e" "2\x9c" "\x98" "2\x9c" "\x90" "2\x9c" "2", {Two}},
    {"Utf8C1Csi", "\xc2\x9b" "2~" "2", {Key::Extended(scan::Insert), Two}},
    {"Utf8C1Osc", "\xc2\x9d" "0;2\xc2\x9c" "2", {Two}},
    {"Utf8OscTitleWithU", "\x1b]0;\xc3\x9c" "2\x07" "2", {Two}},
    {"Utf8OscTitleWithQuote", "\x1b]0;\xe2\x80\x9c" "2\x1b\\" "2", {Two}},
    {"Utf8C1Nel", "\xc2\x85" "2", {Two}},
    {"AltWithC1Csi", "\x1b\x9b" "A", {Up}},
    // A C0 control inside a control sequence acts and the sequence goes on; DEL is ignored.
    {"CsiWithNul", std::string_view("\x1b[\0" "2~" "2", 6), {Key::Extended(scan::CtrlTwo), Key::Extended(scan::Insert), Two}},
    {"CsiWithDel", "\x1b[2\x7f~" "2", {Key::Extended(scan::Insert), Two}},
    {"CsiWithBackspaceKey", "\x1b[\x08" "A", {Key::Char(8), Up}},
    {"CsiCancelled", "\x1b[2\x18" "2", {Two}},
    {"CsiSubstituted", "\x1b[2\x1a" "2", {Two}},
    // Mouse reports left on by another program.
    {"MouseThreeBytes", "\x1b[M !!" "2", {Two}},
    {"MouseHighBytes", "\x1b[M\xe0\xa1\xa2" "2", {Two}},
    {"MouseDecimal", "\x1b[<0;10;5M\x1b[<0;10;5m" "2", {Two}},
    // A sequence cut short: the byte that cannot belong to it is read afresh.
    {"CutByEnter", "\x1b[1\r", {Key::Char(code::Enter)}},
    {"CutByEscape", "\x1b[1\x1b[A", {Up}},
    // Escape and Alt.
    {"EscapeAlone", "\x1b", {Esc}},
    {"TwoEscapes", "\x1b\x1b", {Esc, Esc}},
    {"ThreeEscapes", "\x1b\x1b\x1b", {Esc, Esc, Esc}},
    {"AltLetter", "\x1bx", {Key::Extended(45)}},
    {"EscapeThenAltLetter", "\x1b\x1bq", {Esc, Key::Extended(16)}},
    {"AltDigit", "\x1b" "1" "2", {Two}},
    {"AltUp", "\x1b\x1b[A" "2", {Two}},
    {"AltO", "\x1bO", {Key::Extended(24)}},
    {"AltP", "\x1bP", {Key::Extended(25)}},
    {"AltBracket", "\x1b[", {}},
    {"EscapeAfterAnUnfinishedSequence", "\x1b[1;", {}},
    // Characters: the PC's code where it has one.
    {"EAcute", "\xc3\xa9", {Pc(0x82)}},
    {"UUmlaut", "\xc3\xbc", {Pc(0x81)}},
    {"NTilde", "\xc3\xb1", {Pc(0xA4)}},
    {"Pound", "\xc2\xa3", {Pc(0x9C)}},
    {"Half", "\xc2\xbd", {Pc(0xAB)}},
    {"Euro", "\xe2\x82\xac" "2", {Two}},
    {"Emoji", "\xf0\x9f\x98\x80" "2", {Two}},
    {"OverlongForms", "\xc0\xa9\xe0\x83\xa9\xc1\x81" "2", {Two}},
    {"Surrogate", "\xed\xa0\x80" "2", {Two}},
    {"StrayContinuation", "\xa9" "2", {Two}},
    {"CharacterCutShort", "\xc3" "2", {Two}},
    {"AltWithACharacter", "\x1b\xc3\xa9" "2", {Two}},
    {"CtrlSpace", std::string_view("\0", 1), {Key::Extended(scan::CtrlTwo)}},
};
// clang-format on

// The same keys however the bytes are split across two reads.
void ExpectSameSplitAnywhere(std::string_view bytes, const std::vector<Key>& expected,
                             InputEncoding encoding) {
    for (std::size_t split = 1; split < bytes.size(); ++split) {
        KeyDecoder decoder(encoding);
        std::vector<Key> keys;
        decoder.Feed(bytes.substr(0, split), keys);
        decoder.Feed(bytes.substr(split), keys);
        decoder.WaitPassed(keys);
        EXPECT_EQ(Describe(keys), Describe(expected)) << "split after byte " << split;
    }
}

class DecodesBytes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesBytes, InOneRead) {
    EXPECT_EQ(Describe(Decode(GetParam().bytes)), Describe(GetParam().expected));
}

TEST_P(DecodesBytes, SplitAnywhereAcrossTwoReads) {
    ExpectSameSplitAnywhere(GetParam().bytes, GetParam().expected, InputEncoding::Utf8);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodesBytes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a locale of no known character set (C, POSIX): UTF-8 where the bytes
// form it, and each other byte from 0x80 up its ISO 8859-1 character, shown
// by its code page 437 code.
// clang-format off
const DecodeCase kEightBitCases[] = {
    {"EAcuteAlone", "\xe9", {Pc(0x82)}},
    {"AmountWithAccents", "1\xe9" "2\xa3" "3", {Key::Char('1'), Pc(0x82), Two, Pc(0x9C), Key::Char('3')}},
    // A lead byte and a continuation byte, then none: both characters.
    {"EAcutePound", "\xe9\xa3" "3", {Pc(0x82), Pc(0x9C), Key::Char('3')}},
    {"EAcutePoundAlone", "\xe9\xa3", {Pc(0x82), Pc(0x9C)}},
    // A byte that never leads in UTF-8, then one that leads a four-byte character.
    {"UUmlautNTilde", "\xfc\xf1", {Pc(0x81), Pc(0xA4)}},
    {"FourByteLeadAndTwoMore", "\xf1\xa1\xa1", {Pc(0xA4), Pc(0xAD), Pc(0xAD)}},
    // A surrogate is no UTF-8: i acute, no-break space, inverted exclamation.
    {"Surrogate", "\xed\xa0\xa1" "2", {Pc(0xA1), Pc(0xFF), Pc(0xAD), Two}},
    {"Utf8EAcute", "\xc3\xa9", {Pc(0x82)}},
    {"Utf8Pound", "\xc2\xa3" "2", {Pc(0x9C), Two}},
    // Valid UTF-8 that the PC has no code for: gone whole, not three Latin-1 bytes.
    {"Utf8Euro", "\xe2\x82\xac" "2", {Two}},
    // Alt with a character has no PC code; the bytes after it are keys.
    {"AltEAcute", "\x1b\xe9" "2", {Two}},
    {"AltEAcuteThenPound", "\x1b\xe9\xa3" "2", {Pc(0x9C), Two}},
    // C1 controls stay controls, also after a lead byte.
    {"C1Csi", "\x9b" "A", {Up}},
    {"EAcuteThenC1Csi", "\xe9\x9b" "A", {Pc(0x82), Up}},
    {"CurrencySignAndNel", "\xa4\x85" "2", {Two}},
    {"Arrow", "\x1b[A", {Up}},
};
// clang-format on

class DecodesEightBitBytes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesEightBitBytes, InOneRead) {
    EXPECT_EQ(Describe(Decode(GetParam().bytes, InputEncoding::Utf8OrLatin1)), Describe(GetParam().expected));
}

TEST_P(DecodesEightBitBytes, SplitAnywhereAcrossTwoReads) {
    ExpectSameSplitAnywhere(GetParam().bytes, GetParam().expected, InputEncoding::Utf8OrLatin1);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodesEightBitBytes, ::testing::ValuesIn(kEightBitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, WaitsOnlyWhileItHoldsTheStartOfSomething) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (std::string_view held : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b]0;t", "\xe2\x82", "\x1b[M "}) {
        decoder.Feed(held, keys);
        EXPECT_TRUE(decoder.Waiting()) << Describe(keys);
        decoder.WaitPassed(keys);
        EXPECT_FALSE(decoder.Waiting());
    }
    keys.clear();
    decoder.Feed(
        "\x1b[A"
        "a\xc3\xa9",
        keys);
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(keys.size(), 3u);
}

TEST(KeyDecoder, AHundredKeysPastedAtOnceStayWhole) {
    std::string paste;
    std::vector<Key> expected;
    const DecodeCase keys[] = {{"", "\x1b[A", {Up}},
                               {"", "\x1bOH", {Key::Extended(scan::Home)}},
                               {"", "\x1b[4~", {Key::Extended(scan::End)}},
                               {"", "\x1b[1;5C", {Key::Extended(scan::CtrlRight)}},
                               {"", "\x1b[24~", {Key::Extended(scan::F12)}}};
    for (int i = 0; i < 100; ++i) {
        paste += keys[i % 5].bytes;
        expected.push_back(keys[i % 5].expected.front());
    }
    EXPECT_EQ(Describe(Decode(paste)), Describe(expected));
}

TEST(KeyDecoder, BoundSequencesComeBeforeTheKnownOnes) {
    KeyDecoder decoder;
    decoder.Bind("\x1b[25~", Key::Extended(scan::F1));
    decoder.Bind("\x1b[A", Key::Extended(scan::Down));
    decoder.Bind("\x1b[A", Key::Extended(scan::Left));
    // Not escape sequences: the bytes are keys of their own.
    decoder.Bind("\x7f", Key::Extended(scan::Delete));
    decoder.Bind("", Key::Extended(scan::Delete));
    std::vector<Key> keys;
    decoder.Feed("\x1b[25~\x1b[A\x7f", keys);
    EXPECT_EQ(Describe(keys),
              Describe({Key::Extended(scan::F1), Key::Extended(scan::Down), Key::Char(code::Backspace)}));
}

TEST(KeyDecoder, ReadsSingleBytesAsLatin1WhereTheTerminalSaysSo) {
    const struct {
        std::string_view bytes;
        std::vector<Key> expected;
    } cases[] = {
        {"\xe9", {Pc(0x82)}},
        {"\xfc\xf1", {Pc(0x81), Pc(0xA4)}},
        {"\xa3", {Pc(0x9C)}},
        // The currency sign and the C1 controls: no PC code.
        {"\xa4\x85"
         "2",
         {Two}},
        {"\x1b\xe9"
         "2",
         {Two}},
        {"\x1b[A", {Up}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(Decode(c.bytes, InputEncoding::Latin1)), Describe(c.expected));
}

}  // namespace
}  // namespace arenatown
