#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace arenatown {

std::string IntegerText(std::int16_t value) {
    const int wide = value;
    std::string text = wide < 0 ? "-" : " ";
    text += std::to_string(std::abs(wide));
    text += ' ';
    return text;
}

namespace {

constexpr std::size_t kSignificantDigits = 7;

// The magnitude as at most 7 significant digits without trailing zeros, and
// the power of ten of the first of them.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The magnitude's decimal digits, all of them, and the power of ten of the
// first. A float is m * 2^k with m below 2^24: m doubled k times, or for k
// below 0 m times 5^-k over 10^-k, spells it exactly in a few limbs of nine
// decimal digits. (Not printf, whose formatting would be most of the web
// page's C library, nor std::to_chars, which not every C++ library has for
// floating point.)
std::string ExactDigits(float magnitude, int& exponent) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof magnitude);
    std::memcpy(&bits, &magnitude, sizeof bits);
    const std::uint32_t field = bits >> 23;
    std::uint32_t m = bits & 0x7FFFFF;
    int k = -149;  // subnormal
    if (field != 0) {
        m |= 0x800000;
        k = static_cast<int>(field) - 150;
    }
    constexpr std::uint32_t kLimb = 1000000000;
    // The largest, 2^24 * 5^149, has 112 digits.
    std::array<std::uint32_t, 13> limbs{m};
    std::size_t used = 1;
    const std::uint64_t factor = k >= 0 ? 2 : 5;
    for (int i = 0; i < std::abs(k); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < used; ++j) {
            const std::uint64_t product = limbs[j] * factor + carry;
            limbs[j] = static_cast<std::uint32_t>(product % kLimb);
            carry = product / kLimb;
        }
        if (carry != 0) {
            assert(used < limbs.size());
            limbs[used++] = static_cast<std::uint32_t>(carry);
        }
    }
    std::string digits = std::to_string(limbs[used - 1]);
    for (std::size_t j = used - 1; j-- > 0;) {
        const std::string limb = std::to_string(limbs[j]);
        digits.append(9 - limb.size(), '0');
        digits += limb;
    }
    exponent = static_cast<int>(digits.size()) - 1 + std::min(k, 0);
    return digits;
}

Decimal SevenDigits(float magnitude) {
    int exponent = 0;
    std::string digits = ExactDigits(magnitude, exponent);
    // The eighth digit is the true one, not a rounding of the digits after it.
    const bool roundUp = digits.size() > kSignificantDigits && digits[kSignificantDigits] >= '5';
    digits.resize(kSignificantDigits, '0');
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
