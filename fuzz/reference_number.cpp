#include "reference_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace arenatown::fuzz {

namespace {

constexpr double kLeast = -32768;
constexpr double kMost = 32767;
// A double holds any decimal of this many significant digits closely enough
// to round it the right way.
constexpr int kSafeDigits = 15;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// An optional sign, digits with an optional point (at least one digit), and
// an optional exponent of at least one digit. Counts the significant digits.
bool WellFormed(const std::string& text, int& significant) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    std::string mantissa;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            if (mantissa.find('.') != std::string::npos) return false;
        } else {
            ++digits;
        }
        mantissa.push_back(text[i]);
    }
    if (digits == 0) return false;
    std::string plain;
    for (char ch : mantissa)
        if (ch != '.') plain.push_back(ch);
    const auto first = plain.find_first_not_of('0');
    const auto last = plain.find_last_not_of('0');
    significant = first == std::string::npos ? 0 : static_cast<int>(last - first + 1);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

ExpectedNumber Rounded(double value, bool exact) {
    ExpectedNumber expected;
    expected.exact = exact;
    expected.approximate = value;
    const double whole = std::nearbyint(value);
    if (!std::isfinite(value) || whole < kLeast || whole > kMost) {
        expected.kind = ParsedNumber::Kind::Overflow;
        return expected;
    }
    expected.value = static_cast<std::int16_t>(whole);
    return expected;
}

bool InRange(double whole) { return whole >= kLeast && whole <= kMost; }

}  // namespace

ExpectedNumber ReferenceNumber(std::string_view line) {
    std::string text;
    for (char ch : line)
        if (ch != ' ' && ch != '\t') text.push_back(ch);
    if (text.empty()) return ExpectedNumber{};
    int significant = 0;
    if (!WellFormed(text, significant)) return ExpectedNumber{ParsedNumber::Kind::Invalid};
    const double value = std::strtod(text.c_str(), nullptr);
    const double fraction = std::fabs(value - std::trunc(value));
    const bool nearHalf = std::fabs(fraction - 0.5) < 1e-6;
    return Rounded(value, significant <= kSafeDigits || !nearHalf);
}

bool Agrees(const ExpectedNumber& expected, ParsedNumber::Kind kind, std::int16_t value) {
    if (expected.exact) {
        if (kind != expected.kind) return false;
        return kind != ParsedNumber::Kind::Valid || value == expected.value;
    }
    // Close to a half: the value is one of the two whole neighbours, and an
    // overflow only where one of them lies outside the range.
    const double below = std::floor(expected.approximate);
    const double above = std::ceil(expected.approximate);
    if (kind == ParsedNumber::Kind::Overflow) return !InRange(below) || !InRange(above);
    return kind == ParsedNumber::Kind::Valid && (value == below || value == above);
}

}  // namespace arenatown::fuzz
