#include "console/typed_number.h"

#include <cstdint>
#include <string>

namespace arenatown {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

constexpr ParsedNumber kInvalid{ParsedNumber::Kind::Invalid, 0};
constexpr ParsedNumber kOverflow{ParsedNumber::Kind::Overflow, 0};

// An exponent this large already puts any non-zero number far out of range
// or rounds it to zero; reading stops growing it there, so no digit string
// can overflow.
constexpr int kExponentCap = 100000;

}  // namespace

ParsedNumber ParseTypedNumber(std::string_view line) {
    std::string text;
    for (char ch : line)
        if (ch != ' ' && ch != '\t') text.push_back(ch);
    if (text.empty()) return {ParsedNumber::Kind::Valid, 0};

    std::size_t i = 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;

    // The significant digits of the mantissa, leading zeros dropped, and the
    // power of ten that the last of them stands for.
    std::string digits;
    int scale = 0;
    bool anyDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        anyDigit = true;
        if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            anyDigit = true;
            if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
            --scale;
        }
    }
    if (!anyDigit) return kInvalid;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i == text.size() || !IsDigit(text[i])) return kInvalid;
        int exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
        scale += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) return kInvalid;
    if (digits.empty()) return {ParsedNumber::Kind::Valid, 0};

    // The first digit stands for 10^(wholeDigits - 1); seven whole digits or
    // more is a million or more.
    const int wholeDigits = static_cast<int>(digits.size()) + scale;
    if (wholeDigits > 6) return kOverflow;

    std::int32_t whole = 0;
    for (int d = 0; d < wholeDigits; ++d)
        whole = whole * 10 +
                (d < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(d)] - '0' : 0);

    // Rounding to nearest, a half to the even neighbour, on the exact digits.
    const std::size_t firstDropped = wholeDigits > 0 ? static_cast<std::size_t>(wholeDigits) : 0;
    if (wholeDigits >= 0 && firstDropped < digits.size()) {
        const char dropped = digits[firstDropped];
        const bool moreAfter = digits.find_first_not_of('0', firstDropped + 1) != std::string::npos;
        if (dropped > '5' || (dropped == '5' && (moreAfter || whole % 2 == 1))) ++whole;
    }

    const std::int32_t value = negative ? -whole : whole;
    if (value < INT16_MIN || value > INT16_MAX) return kOverflow;
    return {ParsedNumber::Kind::Valid, static_cast<std::int16_t>(value)};
}

}  // namespace arenatown
