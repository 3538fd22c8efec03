#pragma once

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace arenatown::testing {

// A parameterised test's name made from the text it is about: letters and
// digits stay, the rest are spelled out, so that the name reads like the case
// and stays the same from build to build. Long texts keep their start and
// their length.
inline std::string CaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte)) {
            name += ch;
            continue;
        }
        switch (ch) {
            case ' ':
                name += '_';
                break;
            case '\t':
                name += "Tab";
                break;
            case '-':
                name += "Minus";
                break;
            case '+':
                name += "Plus";
                break;
            case '.':
                name += "Point";
                break;
            case ',':
                name += "Comma";
                break;
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "x%02X", byte);
                name += hex;
            }
        }
    }
    constexpr std::size_t kLongest = 32;
    if (name.size() > kLongest) name = name.substr(0, 24) + "_of" + std::to_string(text.size());
    return name;
}

// The same for a value, written in its shortest exact form ("0.1", "1e-07").
inline std::string CaseName(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CaseName(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
#else
    // A C++ library without the floating-point to_chars (the web build's):
    // the fewest digits that read back as the same value.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || digits == 9) return CaseName(std::string_view(buffer));
    }
#endif
}

}  // namespace arenatown::testing
