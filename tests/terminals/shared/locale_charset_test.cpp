/*
 * Tests the two steps from locale names to the bytes that show a PC character.
 * CharsetFromLocaleNames reduces three names to a Charset, and GlyphBytesFor gives that Charset's
 * table, indexed by character code.
 */
#include "terminals/shared/locale_charset.h"

#include <gtest/gtest.h>

namespace arenatown {
namespace {

TEST(LocaleCharset, ComesFromTheFirstLocaleNameSet) {
    // The names count in the order all, ctype, lang, and the first that is neither null nor empty
    // decides alone: "C" in all gives Other although both later names end in UTF-8.
    const struct {
        const char* all;
        const char* ctype;
        const char* lang;
        Charset expected;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", Charset::Utf8},
        {nullptr, nullptr, "de_DE.utf8@euro", Charset::Utf8},
        {nullptr, "C.UTF-8", "fr_FR.ISO-8859-1", Charset::Utf8},
        {"C", "C.UTF-8", "en_US.UTF-8", Charset::Other},
        {"", "", "pt_BR.iso88591", Charset::Latin1},
        {nullptr, "fr_FR.ISO8859-15", nullptr, Charset::Other},
        {nullptr, nullptr, "POSIX", Charset::Other},
        {nullptr, nullptr, "en_US.UTF-16", Charset::Other},
        {nullptr, nullptr, nullptr, Charset::Other},
    };
    // Null names are printed as "-", because streaming a null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(CharsetFromLocaleNames(c.all, c.ctype, c.lang), c.expected)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(LocaleCharset, ShowsEachPcCharacterAsTheCharsetCan) {
    // The control codes 0x00, 0x1B and 0x7F become a space in all three charsets; a character the
    // charset lacks becomes "?".
    const struct {
        unsigned char code;
        const char* utf8;
        const char* latin1;
        const char* other;
    } cases[] = {
        {'A', "A", "A", "A"},
        {'~', "~", "~", "~"},
        {0x00, " ", " ", " "},
        {0x1B, " ", " ", " "},
        {0x7F, " ", " ", " "},
        {0x82, "\xc3\xa9", "\xe9", "?"},   // é
        {0x9C, "\xc2\xa3", "\xa3", "?"},   // £
        {0xC4, "\xe2\x94\x80", "?", "?"},  // a box-drawing line
        {0x98, "\xc3\xbf", "\xff", "?"},   // ÿ, the last of Latin-1
        {0xFF, "\xc2\xa0", "\xa0", "?"},   // no-break space
    };
    const auto utf8 = GlyphBytesFor(Charset::Utf8);
    const auto latin1 = GlyphBytesFor(Charset::Latin1);
    const auto other = GlyphBytesFor(Charset::Other);
    for (const auto& c : cases) {
        EXPECT_EQ(utf8[c.code], c.utf8) << int{c.code};
        EXPECT_EQ(latin1[c.code], c.latin1) << int{c.code};
        EXPECT_EQ(other[c.code], c.other) << int{c.code};
    }
}

}  // namespace
}  // namespace arenatown
