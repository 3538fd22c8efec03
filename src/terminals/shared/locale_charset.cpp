/*
 * Picks the variable that decides the locale, cuts the codeset out of its name and matches the
 * folded spelling against the two known sets.
 */
#include "terminals/shared/locale_charset.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace

Charset CharsetFromLocaleNames(const char* all, const char* ctype, const char* lang) {
    // The first set value decides alone: "C" in `all` gives Other even when `lang` is
    // "de_DE.UTF-8".
    const char* name = IsSet(all) ? all : IsSet(ctype) ? ctype : IsSet(lang) ? lang : nullptr;
    if (name == nullptr) return Charset::Other;
    std::string_view locale(name);
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) return Charset::Other;
    std::string_view codeset = locale.substr(dot + 1);
    // Without an '@', find returns npos and substr keeps the whole codeset.
    codeset = codeset.substr(0, codeset.find('@'));
    const std::string folded = Folded(codeset);
    if (folded == "utf8") return Charset::Utf8;
    // The whole name must match: "ISO-8859-15" folds to "iso88591" plus "5" and so is Other.
    if (folded == "iso88591") return Charset::Latin1;
    return Charset::Other;
}

Charset EnvironmentCharset() {
    return CharsetFromLocaleNames(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace arenatown
