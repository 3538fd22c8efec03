/*
 * Runs ParseTypedNumber over tables of typed lines and checks how each is classified: a 16-bit
 * value, an overflow or an invalid line. The tables share one parameterised test, so a new case is
 * just a new row. Blanks and tabs are skipped wherever they stand, fractions are rounded before
 * the range check, and a malformed line is invalid even when its digits would overflow.
 */
#include "console/typed_number.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"

namespace arenatown {
namespace {

using Kind = ParsedNumber::Kind;

// One typed line, without its Enter, and the expected reading. The value is compared only for
// Valid, so the 0 in the Overflow and Invalid rows has no effect.
struct TypedCase {
    std::string line;
    Kind kind;
    int value;
};

// googletest finds this by argument lookup and uses it to show a failing parameter; the quotes
// make leading and trailing blanks visible.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class TypedNumber : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, Reads) {
    const TypedCase& c = GetParam();
    const ParsedNumber parsed = ParseTypedNumber(c.line);
    EXPECT_EQ(parsed.kind, c.kind);
    if (c.kind == Kind::Valid) {
        EXPECT_EQ(parsed.value, c.value);
    }
}

// An empty or blank line reads as 0, not as an error. Leading zeros do not count towards a length
// limit. googletest needs names that are valid and unique within a suite, so CaseName must tell
// lines such as the empty one and the three blanks apart.
INSTANTIATE_TEST_SUITE_P(
    Whole, TypedNumber,
    ::testing::Values(TypedCase{"", Kind::Valid, 0}, TypedCase{"   ", Kind::Valid, 0},
                      TypedCase{"\t \t", Kind::Valid, 0}, TypedCase{" 12 ", Kind::Valid, 12},
                      TypedCase{" 1 2 ", Kind::Valid, 12}, TypedCase{"1\t2", Kind::Valid, 12},
                      TypedCase{"-3", Kind::Valid, -3}, TypedCase{"- 3", Kind::Valid, -3},
                      TypedCase{"+7", Kind::Valid, 7}, TypedCase{"-0", Kind::Valid, 0},
                      TypedCase{"0042", Kind::Valid, 42}, TypedCase{"32767", Kind::Valid, 32767},
                      TypedCase{"-32768", Kind::Valid, -32768},
                      TypedCase{"000000000000000000000000000042", Kind::Valid, 42}),
    [](const auto& info) { return testing::CaseName(info.param.line); });

// An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Any digit beyond the half
// breaks the tie, so 2.5000001 gives 3. At the lower edge -32768.5 is a tie that rounds back to
// -32768 and stays in range.
INSTANTIATE_TEST_SUITE_P(
    RoundedHalvesToEven, TypedNumber,
    ::testing::Values(TypedCase{"2.5", Kind::Valid, 2}, TypedCase{"3.5", Kind::Valid, 4},
                      TypedCase{"-2.5", Kind::Valid, -2}, TypedCase{"-3.5", Kind::Valid, -4},
                      TypedCase{"0.5", Kind::Valid, 0}, TypedCase{".5", Kind::Valid, 0},
                      TypedCase{"1.5", Kind::Valid, 2}, TypedCase{"2.5000001", Kind::Valid, 3},
                      TypedCase{"2.4999999", Kind::Valid, 2}, TypedCase{".51", Kind::Valid, 1},
                      TypedCase{"0.0000001", Kind::Valid, 0}, TypedCase{"1.", Kind::Valid, 1},
                      TypedCase{"32767.4", Kind::Valid, 32767}, TypedCase{"-32768.5", Kind::Valid, -32768},
                      TypedCase{"-32767.5", Kind::Valid, -32768}),
    [](const auto& info) { return testing::CaseName(info.param.line); });

// Rounding comes after the exponent is applied: 25e-1 is 2.5 and gives 2. The huge exponents must
// not wrap or run long: a zero mantissa stays 0, and 5e-99999999999999 shrinks to 0.
INSTANTIATE_TEST_SUITE_P(
    Exponents, TypedNumber,
    ::testing::Values(TypedCase{"1e3", Kind::Valid, 1000}, TypedCase{"1E3", Kind::Valid, 1000},
                      TypedCase{"1.5E+2", Kind::Valid, 150}, TypedCase{"25e-1", Kind::Valid, 2},
                      TypedCase{"35e-1", Kind::Valid, 4}, TypedCase{"1 e 3", Kind::Valid, 1000},
                      TypedCase{"1.e2", Kind::Valid, 100}, TypedCase{"0e99999999999999", Kind::Valid, 0},
                      TypedCase{"5e-99999999999999", Kind::Valid, 0},
                      TypedCase{"4200000000000000000000e-20", Kind::Valid, 42}),
    [](const auto& info) { return testing::CaseName(info.param.line); });

// The range applies to the rounded value: 32767.5 ties to the even 32768, one too many, and
// -32768.6 becomes -32769. The 255 nines are as long as a line ReadNumber accepts.
INSTANTIATE_TEST_SUITE_P(
    Overflow, TypedNumber,
    ::testing::Values(TypedCase{"40000", Kind::Overflow, 0}, TypedCase{"-40000", Kind::Overflow, 0},
                      TypedCase{"32768", Kind::Overflow, 0}, TypedCase{"-32769", Kind::Overflow, 0},
                      TypedCase{"32767.5", Kind::Overflow, 0}, TypedCase{"-32768.6", Kind::Overflow, 0},
                      TypedCase{"1e5", Kind::Overflow, 0}, TypedCase{"1e99999999999999", Kind::Overflow, 0},
                      TypedCase{"123456789012345678901234567890", Kind::Overflow, 0},
                      TypedCase{std::string(255, '9'), Kind::Overflow, 0}),
    [](const auto& info) { return testing::CaseName(info.param.line); });

// Digits are required in the mantissa and, after an e, in the exponent, which must be whole. The
// last row, 99999x, shows that a bad character outranks an overflow.
INSTANTIATE_TEST_SUITE_P(
    Invalid, TypedNumber,
    ::testing::Values(TypedCase{"12abc", Kind::Invalid, 0}, TypedCase{"1,2", Kind::Invalid, 0},
                      TypedCase{"1 2 3x", Kind::Invalid, 0}, TypedCase{"abc", Kind::Invalid, 0},
                      TypedCase{"+", Kind::Invalid, 0}, TypedCase{"-", Kind::Invalid, 0},
                      TypedCase{".", Kind::Invalid, 0}, TypedCase{"-.", Kind::Invalid, 0},
                      TypedCase{"e3", Kind::Invalid, 0}, TypedCase{".e3", Kind::Invalid, 0},
                      TypedCase{"1e", Kind::Invalid, 0}, TypedCase{"1e+", Kind::Invalid, 0},
                      TypedCase{"1e3e4", Kind::Invalid, 0}, TypedCase{"1e3+4", Kind::Invalid, 0},
                      TypedCase{"1e3.5", Kind::Invalid, 0}, TypedCase{"1.2.3", Kind::Invalid, 0},
                      TypedCase{"--1", Kind::Invalid, 0}, TypedCase{"+-1", Kind::Invalid, 0},
                      TypedCase{"1-", Kind::Invalid, 0}, TypedCase{"0x10", Kind::Invalid, 0},
                      TypedCase{"1d3", Kind::Invalid, 0}, TypedCase{"99999x", Kind::Invalid, 0}),
    [](const auto& info) { return testing::CaseName(info.param.line); });

}  // namespace
}  // namespace arenatown
