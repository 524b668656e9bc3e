/*
 * Runs ParseInteger and ParseAmount over tables of texts, each row holding the expected value and
 * an error position that is 0 for accepted text. A rejected text must give zero together with the
 * position of the fault, which lies one past the end when something is missing. Amounts are
 * compared as the raw bytes of a Real48, so a slip in the last bit shows. A final test measures
 * 20000 generated amounts against strtold.
 */
#include "core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

namespace kavel {
namespace {

using Bytes = Real48::Bytes;

struct IntegerCase {
  std::string text;
  int16_t value;
  // 0 for accepted text, otherwise counted from 1 with leading blanks included: " 1 2" fails at
  // its second blank, position 3.
  int errorPosition;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type; without it a failing parameter would be printed as a dump of its bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ConvertsOrPointsAtTheFault) {
  const IntegerCase& c = GetParam();
  const IntegerParse result = ParseInteger(c.text);
  EXPECT_EQ(result.value, c.value) << '"' << c.text << '"';
  EXPECT_EQ(result.errorPosition, c.errorPosition) << '"' << c.text << '"';
}

// Leading zeros do not use up the range, so a long run of them still makes 12. The sign goes
// before the "$": "-$1F" is -(16 + 15) = -31.
INSTANTIATE_TEST_SUITE_P(Accepted, ParseIntegerTest,
                         ::testing::Values(IntegerCase{"0", 0, 0}, IntegerCase{" 12", 12, 0},
                                           IntegerCase{"   +7", 7, 0}, IntegerCase{"-0", 0, 0},
                                           IntegerCase{"-32768", -32768, 0},
                                           IntegerCase{"32767", 32767, 0},
                                           IntegerCase{"$1F", 31, 0}, IntegerCase{"$1f", 31, 0},
                                           IntegerCase{"-$1F", -31, 0},
                                           IntegerCase{"000000000000000000012", 12, 0},
                                           IntegerCase{"$00000000000000000FF", 255, 0}));

// Built in 32 bits and read back as the low 16.
INSTANTIATE_TEST_SUITE_P(
    WrapsAround, ParseIntegerTest,
    ::testing::Values(IntegerCase{"40000", -25536, 0}, IntegerCase{"-40000", 25536, 0},
                      IntegerCase{"65537", 1, 0}, IntegerCase{"65536", 0, 0},
                      IntegerCase{"$FFFF", -1, 0}, IntegerCase{"$8000", -32768, 0},
                      IntegerCase{"2147483647", -1, 0}, IntegerCase{"-2147483647", 1, 0},
                      IntegerCase{"$7FFFFFFF", -1, 0}));

// A tab is not skipped as a leading space is, so it fails at position 1. The limit applies to the
// digits whatever the sign: "-2147483648" fails though a 32-bit integer could hold it. In
// "$80000000" the first seven digits fit and the eighth, at position 9, goes over.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseIntegerTest,
    ::testing::Values(IntegerCase{"", 0, 1}, IntegerCase{"   ", 0, 4}, IntegerCase{"2 ", 0, 2},
                      IntegerCase{" 1 2", 0, 3}, IntegerCase{"12a", 0, 3}, IntegerCase{"1.0", 0, 2},
                      IntegerCase{"-", 0, 2}, IntegerCase{"+-1", 0, 2}, IntegerCase{"--1", 0, 2},
                      IntegerCase{"1-", 0, 2}, IntegerCase{"$", 0, 2}, IntegerCase{"$G", 0, 2},
                      IntegerCase{"$-1", 0, 2}, IntegerCase{"$1G", 0, 3}, IntegerCase{"1$", 0, 2},
                      IntegerCase{"\t1", 0, 1}, IntegerCase{"1e3", 0, 2},
                      // Past 2,147,483,647: the digit that goes over.
                      IntegerCase{"2147483648", 0, 10}, IntegerCase{"-2147483648", 0, 11},
                      IntegerCase{"99999999999999", 0, 10}, IntegerCase{"$80000000", 0, 9},
                      IntegerCase{"$FFFFFFFF", 0, 9}));

struct AmountCase {
  std::string text;
  // Byte 0 is the exponent plus 129, bytes 1 to 5 are the fraction from its lowest byte up, with
  // the sign in the top bit of byte 5. For -3 = -1.5 * 2^1 that gives 0x82 first, and 0x40 for the
  // half plus 0x80 for the sign makes the last byte 0xC0.
  Bytes bytes;
  int errorPosition;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ParseAmountTest, ConvertsOrPointsAtTheFault) {
  const AmountCase& c = GetParam();
  const AmountParse result = ParseAmount(c.text);
  // Comparing bytes instead of numbers also catches a negative zero: "-0.00" must give the same
  // bytes as "0".
  EXPECT_EQ(result.value.bytes(), c.bytes) << '"' << c.text << '"';
  EXPECT_EQ(result.errorPosition, c.errorPosition) << '"' << c.text << '"';
}

// Expected for zero itself, for amounts too small to hold and for each rejected text.
constexpr Bytes kZero{};

// "1e3" is 1000 = 1.953125 * 2^9, so its first byte is 9 + 129 = 0x8A and its last 0.953125 * 128
// = 0x7A.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseAmountTest,
    ::testing::Values(AmountCase{"12.50", {0x84, 0, 0, 0, 0, 0x48}, 0},
                      AmountCase{"-3", {0x82, 0, 0, 0, 0, 0xC0}, 0},
                      AmountCase{"1e3", {0x8A, 0, 0, 0, 0, 0x7A}, 0},
                      AmountCase{"  +1.5E+2", {0x88, 0, 0, 0, 0, 0x16}, 0},
                      AmountCase{"1E-2", {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}, 0},
                      AmountCase{"-250.75", {0x88, 0, 0, 0, 0xC0, 0xFA}, 0},
                      AmountCase{"0", kZero, 0}, AmountCase{"-0.00", kZero, 0},
                      AmountCase{"00000000000000000000000012.500000000000000000000000000000",
                                 {0x84, 0, 0, 0, 0, 0x48},
                                 0},
                      AmountCase{"12.5e-1", {0x81, 0, 0, 0, 0, 0x20}, 0}));

// Each the nearest Real48 to the exact decimal, worked out independently with exact rationals.
INSTANTIATE_TEST_SUITE_P(
    Nearest, ParseAmountTest,
    ::testing::Values(
        AmountCase{"0.1", {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0},
        AmountCase{"12.34", {0x84, 0x0A, 0xD7, 0xA3, 0x70, 0x45}, 0},
        AmountCase{"99999999999", {0xA5, 0xF8, 0x3F, 0xB7, 0x43, 0x3A}, 0},
        AmountCase{"123456789.01", {0x9B, 0x52, 0xA0, 0xA2, 0x79, 0x6B}, 0},
        AmountCase{"123456789012345678901234567890", {0xE1, 0x62, 0xFB, 0x87, 0x74, 0x47}, 0},
        // 2^40 + 1 and 2^40 + 3 lie halfway between two Real48s: ties go to the even one.
        AmountCase{"1099511627777", {0xA9, 0, 0, 0, 0, 0}, 0},
        AmountCase{"1099511627779", {0xA9, 0x02, 0, 0, 0, 0}, 0},
        // Just off those ties; by way of a double both would land on the tie and go wrong.
        AmountCase{"1099511627777.000001", {0xA9, 0x01, 0, 0, 0, 0}, 0},
        AmountCase{"1099511627778.9999999999999999", {0xA9, 0x01, 0, 0, 0, 0}, 0},
        // The largest Real48, from just under the tie with 2^127.
        AmountCase{
            "170141183460391860479231967448702910463", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0},
        AmountCase{"1e38", {0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16}, 0},
        AmountCase{"3e-39", {0x01, 0xFF, 0x27, 0x1E, 0xAB, 0x02}, 0},
        // Below the smallest Real48.
        AmountCase{"2.9e-39", kZero, 0}, AmountCase{"-1e-63", kZero, 0}));

// A point needs a digit on both sides, so ".5" fails at position 1 and "1.e3" at the "e", position
// 3. An exponent needs at least one digit and takes no point of its own.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseAmountTest,
    ::testing::Values(
        AmountCase{"", kZero, 1}, AmountCase{"   ", kZero, 4}, AmountCase{"12.5 ", kZero, 5},
        AmountCase{"1,000", kZero, 2}, AmountCase{"1 000", kZero, 2}, AmountCase{"$5", kZero, 1},
        AmountCase{"12.50-", kZero, 6}, AmountCase{".5", kZero, 1}, AmountCase{"12.", kZero, 4},
        AmountCase{"-", kZero, 2}, AmountCase{"+-1", kZero, 2}, AmountCase{"e5", kZero, 1},
        AmountCase{"1e", kZero, 3}, AmountCase{"1e+", kZero, 4}, AmountCase{"1.5.2", kZero, 4},
        AmountCase{"1e3.5", kZero, 4}, AmountCase{"1.e3", kZero, 3}, AmountCase{"1x", kZero, 2}));

// Well-formed but out of range: blamed on the last character.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ParseAmountTest,
    ::testing::Values(
        AmountCase{"1e64", kZero, 4}, AmountCase{"0e64", kZero, 4}, AmountCase{"1e-64", kZero, 5},
        AmountCase{"1.0e-63", kZero, 7}, AmountCase{"100e-64", kZero, 7},
        AmountCase{"0.0000000000000000000000000000000000000000000000000000000000000001", kZero, 66},
        AmountCase{"1e99999999999999999999999", kZero, 25}, AmountCase{"1e63", kZero, 4},
        AmountCase{"-1e39", kZero, 5}, AmountCase{"1.5e63", kZero, 6},
        AmountCase{"170141183460391860479231967448702910464", kZero, 39}));

// Amounts as people type them, against glibc's correctly rounded strtold: with 64 bits it
// is close enough to the exact decimal to tell which Real48 is nearest, and such amounts are
// never halfway between two Real48s.
TEST(ParseAmountNearestTest, TypedAmountsComeOutNearest) {
  // The fixed seed gives the same amounts on each run, so a failure can be repeated.
  std::mt19937_64 random(1234);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t cents = random() % 100000000000ULL;  // up to 11 digits
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(cents / 100),
                  static_cast<unsigned long long>(cents % 100));
    const AmountParse result = ParseAmount(text);
    ASSERT_EQ(result.errorPosition, 0) << text;
    const long double exact = std::strtold(text, nullptr);
    // Zero has no exponent to derive a spacing from, so it is checked apart.
    if (cents == 0) {
      ASSERT_TRUE(result.value.IsZero());
      continue;
    }
    const long double got = result.value.ToDouble();
    // The value lies from 2^exponent up to, but not including, 2^(exponent + 1); for 12.50 the
    // byte 0x84 = 132 gives 3, since 8 <= 12.5 < 16.
    const int exponent = result.value.bytes()[0] - 129;
    // A Real48 keeps 39 fraction bits, so neighbours in this range are 2^(exponent - 39) apart,
    // and the nearest one is at most half of that away.
    const long double ulp = std::ldexp(1.0L, exponent - 39);
    const long double miss = std::fabs(got - exact);
    ASSERT_LT(miss, ulp / 2) << text;
    // Just below a power of two the Real48s lie twice as close.
    if (exact < got && got == std::ldexp(1.0L, exponent)) {
      // The neighbour below is only ulp / 2 away here, so the nearest value must lie within half
      // of that.
      ASSERT_LT(miss, ulp / 4) << text;
    }
  }
}

}  // namespace
}  // namespace kavel
