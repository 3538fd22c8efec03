#include "console/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace arenatown {

std::string IntegerText(std::int16_t value) {
    const int wide = value;
    std::string text = wide < 0 ? "-" : " ";
    text += std::to_string(std::abs(wide));
    text += ' ';
    return text;
}

namespace {

constexpr int kSignificantDigits = 7;

// The magnitude as at most 7 significant digits without trailing zeros, and
// the power of ten of the first of them.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal SevenDigits(float magnitude) {
    // A float widened to double is the same number, and 150 digits after the
    // point spell any float exactly, so the eighth digit read here is the true
    // one and not a rounding of the digits after it. (printf rather than
    // std::to_chars: not every C++ library has the floating-point form.)
    char buffer[200];
    const int length = std::snprintf(buffer, sizeof buffer, "%.150e", static_cast<double>(magnitude));
    const std::string_view text(buffer, static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    int exponent = std::atoi(text.data() + e + 1);

    // "d.ddd...": the first digit, then the others after the point.
    std::string digits(1, text[0]);
    digits.append(text.substr(2, kSignificantDigits - 1));
    const bool roundUp = text[kSignificantDigits + 1] >= '5';
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return Decimal{digits, exponent};
}

}  // namespace

std::string RealText(float value) {
    std::string text = std::signbit(value) && value != 0.0f ? "-" : " ";
    if (!std::isfinite(value)) return text + (std::isnan(value) ? "NaN " : "Inf ");
    if (value == 0.0f) return text + "0 ";

    const Decimal decimal = SevenDigits(std::fabs(value));
    const int n = static_cast<int>(decimal.digits.size());
    // The value is digits times ten to the power e.
    const int e = decimal.exponent - (n - 1);
    if (e >= -7 && e <= 7 && n + e <= 7) {
        if (e >= 0) {
            text += decimal.digits;
            text.append(static_cast<std::size_t>(e), '0');
        } else if (n + e > 0) {
            text += decimal.digits.substr(0, static_cast<std::size_t>(n + e));
            text += '.';
            text += decimal.digits.substr(static_cast<std::size_t>(n + e));
        } else {
            text += '.';
            text.append(static_cast<std::size_t>(-(n + e)), '0');
            text += decimal.digits;
        }
    } else {
        text += decimal.digits[0];
        if (n > 1) {
            text += '.';
            text += decimal.digits.substr(1);
        }
        const int power = n + e - 1;
        text += power < 0 ? "E-" : "E+";
        const int magnitude = std::abs(power);
        text += static_cast<char>('0' + magnitude / 10);
        text += static_cast<char>('0' + magnitude % 10);
    }
    text += ' ';
    return text;
}

}  // namespace arenatown
