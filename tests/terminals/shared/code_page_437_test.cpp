/*
 * Checks the two conversions between code page 437 and Unicode against each other and against two
 * tables, one picked by hand and one captured. UnicodeForPcCode answers for each byte, while
 * PcCodeForUnicode gives an optional that stays empty for a character outside the upper half. The
 * later tests need no table: they hold the upper codes to distinct characters that lead back, and
 * name characters that must have no code.
 */
#include "terminals/shared/code_page_437.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace arenatown {
namespace {

TEST(CodePage437, MapsThePcsUpperHalfToUnicodeAndBack) {
    const struct {
        unsigned char code;
        char32_t character;
    } cases[] = {
        {0x80, U'Ç'}, {0x81, U'ü'}, {0x82, U'é'}, {0x9C, U'£'},      {0x9E, U'₧'}, {0xA4, U'ñ'},
        {0xAB, U'½'}, {0xB0, U'░'}, {0xC4, U'─'}, {0xDB, U'█'},      {0xE1, U'ß'}, {0xE3, U'π'},
        {0xF8, U'°'}, {0xFB, U'√'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeForPcCode(c.code), c.character) << int{c.code};
        EXPECT_EQ(PcCodeForUnicode(c.character), c.code) << int{c.code};
    }
}

// Every code of the upper half against the C library's converter, captured
// by code_page_437_by_iconv.sh (the web build has no such converter to ask).
TEST(CodePage437, AgreesWithIconvOnEveryUpperCode) {
    const struct {
        unsigned char code;
        char32_t character;
    } byIconv[] = {
#include "code_page_437_by_iconv.inc"
    };
    // A captured table with rows missing would otherwise pass, since the loop checks only the rows
    // it finds.
    ASSERT_EQ(std::size(byIconv), 128u);
    for (const auto& c : byIconv) {
        EXPECT_EQ(static_cast<unsigned>(UnicodeForPcCode(c.code)), static_cast<unsigned>(c.character))
            << "code " << int{c.code};
        EXPECT_EQ(PcCodeForUnicode(c.character), c.code)
            << "U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

TEST(CodePage437, EveryUpperCodeIsADistinctCharacterThatLeadsBack) {
    std::set<char32_t> seen;
    for (int code = 128; code < 256; ++code) {
        const char32_t character = UnicodeForPcCode(static_cast<unsigned char>(code));
        EXPECT_GE(character, 0xA0u) << code;
        // The insert reports false for a character already seen, so two codes that share one fail
        // at the second.
        EXPECT_TRUE(seen.insert(character).second) << code;
        EXPECT_EQ(PcCodeForUnicode(character), code) << code;
    }
    // The lower half keeps its numbers, control codes included: 13 gives U+000D, not a glyph.
    for (int code = 0; code < 128; ++code)
        EXPECT_EQ(UnicodeForPcCode(static_cast<unsigned char>(code)), code);
}

TEST(CodePage437, CharactersThePcLacksHaveNoCode) {
    // U+0080 has the number of an upper code, but 0x80 is Ç, so numbers must not pass straight
    // through. ASCII has no code here either.
    for (char32_t character : {U'€', U'Ÿ', U'©', U'\u0080', U'\U0001F600', U'A', U'\0'})
        EXPECT_EQ(PcCodeForUnicode(character), std::nullopt) << static_cast<unsigned>(character);
}

}  // namespace
}  // namespace arenatown
