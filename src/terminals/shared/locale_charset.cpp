#include "terminals/shared/locale_charset.h"

#include <cctype>
#include <cstdlib>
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

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

Charset CharsetFromLocaleNames(const char* all, const char* ctype, const char* lang) {
    const char* name = IsSet(all) ? all : IsSet(ctype) ? ctype : IsSet(lang) ? lang : nullptr;
    if (name == nullptr) return Charset::Other;
    std::string_view locale(name);
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) return Charset::Other;
    std::string_view codeset = locale.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    const std::string folded = Folded(codeset);
    if (folded == "utf8") return Charset::Utf8;
    if (folded == "iso88591") return Charset::Latin1;
    return Charset::Other;
}

Charset EnvironmentCharset() {
    return CharsetFromLocaleNames(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

std::array<std::string, 256> GlyphBytesFor(Charset charset) {
    std::array<std::string, 256> glyphs;
    for (int code = 0; code < 256; ++code) {
        std::string& out = glyphs[static_cast<std::size_t>(code)];
        if (code < 128) {
            out.assign(1, code >= 32 && code < 127 ? static_cast<char>(code) : ' ');
            continue;
        }
        const unsigned character = UnicodeForPcCode(static_cast<unsigned char>(code));
        if (charset == Charset::Utf8) {
            AppendUtf8(out, character);
        } else if (charset == Charset::Latin1 && character <= 0xFF) {
            out.assign(1, static_cast<char>(character));
        } else {
            out.assign(1, '?');
        }
    }
    return glyphs;
}

}  // namespace arenatown
