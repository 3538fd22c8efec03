#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "case_name.h"

namespace arenatown {
namespace {

TEST(IntegerText, IsASignPositionTheDigitsAndABlank) {
    const struct {
        std::int16_t value;
        const char* text;
    } cases[] = {
        {100, " 100 "}, {-5, "-5 "}, {0, " 0 "}, {7, " 7 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const auto& c : cases) EXPECT_EQ(IntegerText(c.value), c.text) << c.value;
}

struct RealCase {
    float value;
    const char* text;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.value << " as \"" << c.text << '"'; }

std::string RealCaseName(const ::testing::TestParamInfo<RealCase>& info) {
    return testing::CaseName(info.param.value);
}

class RealTextTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealTextTest, SpellsTheValue) { EXPECT_EQ(RealText(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Plain, RealTextTest,
    ::testing::Values(RealCase{1.0f, " 1 "}, RealCase{3.0f, " 3 "}, RealCase{250.0f, " 250 "},
                      RealCase{2.5f, " 2.5 "}, RealCase{0.25f, " .25 "}, RealCase{0.05f, " .05 "},
                      RealCase{0.0f, " 0 "}, RealCase{-0.0f, " 0 "}, RealCase{-2.5f, "-2.5 "},
                      RealCase{-7.0f, "-7 "}, RealCase{1234567.0f, " 1234567 "},
                      RealCase{9999999.0f, " 9999999 "}, RealCase{1e-7f, " .0000001 "},
                      // 0.1, 1/3 and 2/3 are not exact in binary: seven digits hide it, the
                      // eighth rounding the seventh.
                      RealCase{0.1f, " .1 "}, RealCase{1.0f / 3.0f, " .3333333 "},
                      RealCase{2.0f / 3.0f, " .6666667 "}, RealCase{9999.9995f, " 9999.999 "},
                      // Exactly 1.00024449825...: the eighth digit is a 4, though rounding to
                      // nine digits first would make it a 5.
                      RealCase{1.0002444982528687f, " 1.000244 "},
                      // An eighth digit of exactly 5 rounds up, whatever the seventh.
                      RealCase{1234567.5f, " 1234568 "}, RealCase{1234566.5f, " 1234567 "},
                      RealCase{8388607.5f, " 8388608 "}, RealCase{-1234567.5f, "-1234568 "},
                      // ... and one just below 5 does not.
                      RealCase{1234567.25f, " 1234567 "}),
    RealCaseName);

INSTANTIATE_TEST_SUITE_P(Exponent, RealTextTest,
                         ::testing::Values(RealCase{1e7f, " 1E+07 "}, RealCase{-1e7f, "-1E+07 "},
                                           RealCase{12345678.0f, " 1.234568E+07 "},
                                           RealCase{99999995.0f, " 9.999999E+07 "},
                                           RealCase{2.5e10f, " 2.5E+10 "}, RealCase{1e-8f, " 1E-08 "},
                                           RealCase{1.5e-7f, " 1.5E-07 "},
                                           RealCase{3.4028235e38f, " 3.402823E+38 "},
                                           RealCase{1.4e-45f, " 1.401298E-45 "}),
                         RealCaseName);

// The value of the text RealText writes: the sign, the digits, the exponent.
double ValueOf(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return std::strtod(text.c_str(), nullptr);
}

// The C library spells any float exactly with 150 digits after the point:
// from those, its first seven digits rounded by the eighth alone.
double SevenDigitsFromPrintf(float value) {
    char exact[200];
    std::snprintf(exact, sizeof exact, "%.150e", static_cast<double>(std::fabs(value)));
    long long digits = exact[0] - '0';
    for (int i = 2; i <= 7; ++i) digits = digits * 10 + (exact[i] - '0');
    if (exact[8] >= '5') ++digits;
    const int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    char rounded[40];
    std::snprintf(rounded, sizeof rounded, "%s%llde%d", value < 0 ? "-" : "", digits, exponent - 6);
    return std::strtod(rounded, nullptr);
}

// Every power of two a float has, subnormal to largest, with mantissas of
// every kind: none set, all set, the lowest alone, and a few patterns.
TEST(RealText, HasTheSevenDigitsOfTheExactValueAtEveryExponent) {
    const std::uint32_t mantissas[] = {0,        1,       0x7FFFFF, 0x400000, 0x2AAAAB, 0x1234567 & 0x7FFFFF,
                                       0x6DB6DB, 0x00F0F1};
    for (std::uint32_t field = 0; field < 255; ++field) {
        for (const std::uint32_t mantissa : mantissas) {
            for (const std::uint32_t sign : {0u, 0x80000000u}) {
                const std::uint32_t bits = sign | field << 23 | mantissa;
                float value = 0;
                std::memcpy(&value, &bits, sizeof value);
                if (value == 0.0f) continue;
                EXPECT_EQ(ValueOf(RealText(value)), SevenDigitsFromPrintf(value))
                    << std::hexfloat << value << " as \"" << RealText(value) << '"';
            }
        }
    }
}

}  // namespace
}  // namespace arenatown
