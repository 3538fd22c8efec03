/*
 * Works out at compile time, for each charset, which bytes draw each of the 256 PC codes and how
 * many there are, so that GlyphBytesFor only picks a finished table, whose reference stays valid
 * for the whole run.
 */
#include "terminals/shared/code_page_437.h"
#include "terminals/shared/locale_charset.h"

// The glyph tables apart from the locale's names, which read the environment:
// a program that draws for one known terminal (the page's asciicast) takes
// these alone.

namespace arenatown {

namespace {

constexpr GlyphTable MakeGlyphTable(Charset charset) {
    GlyphTable table;
    for (unsigned code = 0; code < 256; ++code) {
        auto& out = table.bytes[code];
        unsigned char& size = table.sizes[code];
        const char32_t character = UnicodeForPcCode(static_cast<unsigned char>(code));
        size = 1;
        // Control codes and 127 become a space, so that no control byte reaches the output through
        // them.
        if (code < 128) {
            out[0] = code >= 32 && code < 127 ? static_cast<char>(code) : ' ';
        } else if (charset == Charset::Latin1 && character <= 0xFF) {
            out[0] = static_cast<char>(character);
        } else if (charset != Charset::Utf8) {
            // Without UTF-8, a character the charset lacks still takes exactly one byte.
            out[0] = '?';
        } else if (character < 0x800) {
            out[0] = static_cast<char>(0xC0 | (character >> 6));
            out[1] = static_cast<char>(0x80 | (character & 0x3F));
            size = 2;
        } else {
            // Three bytes reach up to U+FFFF, enough for the PC set: U+2588 becomes 0xE2, 0x96,
            // 0x88.
            out[0] = static_cast<char>(0xE0 | (character >> 12));
            out[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (character & 0x3F));
            size = 3;
        }
    }
    return table;
}

constexpr GlyphTable kUtf8 = MakeGlyphTable(Charset::Utf8);
constexpr GlyphTable kLatin1 = MakeGlyphTable(Charset::Latin1);
constexpr GlyphTable kOther = MakeGlyphTable(Charset::Other);

}  // namespace

const GlyphTable& GlyphBytesFor(Charset charset) {
    switch (charset) {
        case Charset::Utf8:
            return kUtf8;
        case Charset::Latin1:
            return kLatin1;
        case Charset::Other:
            break;
    }
    return kOther;
}

}  // namespace arenatown
