/*
 * Picks the terminal's character set from the locale variables and supplies, for that set, the
 * bytes that show each of the 256 PC codes. The name's codeset part is folded and compared with
 * two known spellings; whatever else it holds counts as Other. The three glyph tables are built at
 * compile time, so GlyphBytesFor just returns a reference that stays valid for the whole run.
 */
#include "terminals/shared/locale_charset.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminals/shared/code_page_437.h"

namespace arenatown {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// "UTF-8", "utf8" and "Utf_8" are one name: case, '-' and '_' aside.
std::string Folded(std::string_view name) {
    std::string folded;
    for (char ch : name)
        if (ch != '-' && ch != '_')
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    return folded;
}

constexpr GlyphTable MakeGlyphTable(Charset charset) {
    GlyphTable table;
    for (unsigned code = 0; code < 256; ++code) {
        auto& out = table.bytes[code];
        unsigned char& size = table.sizes[code];
        const char32_t character = UnicodeForPcCode(static_cast<unsigned char>(code));
        size = 1;
        if (code < 128) {
            out[0] = code >= 32 && code < 127 ? static_cast<char>(code) : ' ';
        } else if (charset == Charset::Latin1 && character <= 0xFF) {
            // Latin1 codes equal the first 256 Unicode values, so U+00E9 is the byte E9, while
            // U+2500 falls through to '?'.
            out[0] = static_cast<char>(character);
        } else if (charset != Charset::Utf8) {
            out[0] = '?';
        } else if (character < 0x800) {
            // Two bytes carry 11 bits: U+00E9 becomes C3 A9.
            out[0] = static_cast<char>(0xC0 | (character >> 6));
            out[1] = static_cast<char>(0x80 | (character & 0x3F));
            size = 2;
        } else {
            // Three bytes carry 16 bits: U+2500 becomes E2 94 80.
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

Charset CharsetFromLocaleNames(const char* all, const char* ctype, const char* lang) {
    // The first non-empty name decides alone: LC_ALL=C gives Other even if LANG is en_US.UTF-8.
    const char* name = IsSet(all) ? all : IsSet(ctype) ? ctype : IsSet(lang) ? lang : nullptr;
    if (name == nullptr) return Charset::Other;
    std::string_view locale(name);
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) return Charset::Other;
    std::string_view codeset = locale.substr(dot + 1);
    // Cuts a modifier: "ISO-8859-1@euro" leaves "ISO-8859-1". With no '@', find gives npos and
    // substr keeps the whole.
    codeset = codeset.substr(0, codeset.find('@'));
    const std::string folded = Folded(codeset);
    if (folded == "utf8") return Charset::Utf8;
    if (folded == "iso88591") return Charset::Latin1;
    return Charset::Other;
}

Charset EnvironmentCharset() {
    return CharsetFromLocaleNames(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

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
