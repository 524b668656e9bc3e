/*
 * Checks the six-byte real format against double in both directions. The first byte is an exponent
 * where 0x81 stands for 2^0, and the other five hold 39 fraction bits, low byte first, with the
 * sign in the top bit of the last. Exact pairs and random patterns show that stored values survive
 * unchanged. The remaining tests feed FromDouble values that don't fit exactly: it rounds, gives
 * zero below the range, and returns an empty optional above it.
 */
#include "account/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kavel {
namespace {

using Bytes = Real48::Bytes;

// `value` must be exactly representable in 40 significant bits, since both directions are compared
// for equality.
struct KnownValue {
  double value;
  Bytes bytes;
};

class Real48KnownValueTest : public ::testing::TestWithParam<KnownValue> {};

TEST_P(Real48KnownValueTest, ConvertsBothWays) {
  const KnownValue& c = GetParam();
  EXPECT_EQ(Real48(c.bytes).ToDouble(), c.value);
  const std::optional<Real48> stored = Real48::FromDouble(c.value);
  // Must stop the test here when empty, because the next line dereferences the optional.
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->bytes(), c.bytes);
}

// For example, 100 is 1.5625 * 2^6: the exponent byte is 0x81 + 6 = 0x87 and the fraction 0.5625 *
// 128 = 72 = 0x48. Exponent bytes 0x01 and 0xFF give the limits 2^-128 and just under 2^127.
INSTANTIATE_TEST_SUITE_P(Examples, Real48KnownValueTest,
                         ::testing::Values(KnownValue{1.0, {0x81, 0, 0, 0, 0, 0x00}},
                                           KnownValue{-1.0, {0x81, 0, 0, 0, 0, 0x80}},
                                           KnownValue{0.5, {0x80, 0, 0, 0, 0, 0x00}},
                                           KnownValue{3.0, {0x82, 0, 0, 0, 0, 0x40}},
                                           KnownValue{100.0, {0x87, 0, 0, 0, 0, 0x48}},
                                           KnownValue{-250.75, {0x88, 0, 0, 0, 0xC0, 0xFA}},
                                           // The header's sort-type codes 0..6.
                                           KnownValue{0.0, {0, 0, 0, 0, 0, 0}},
                                           KnownValue{1.0, {0x81, 0, 0, 0, 0, 0}},
                                           KnownValue{2.0, {0x82, 0, 0, 0, 0, 0}},
                                           KnownValue{3.0, {0x82, 0, 0, 0, 0, 0x40}},
                                           KnownValue{4.0, {0x83, 0, 0, 0, 0, 0}},
                                           KnownValue{5.0, {0x83, 0, 0, 0, 0, 0x20}},
                                           KnownValue{6.0, {0x83, 0, 0, 0, 0, 0x40}},
                                           // Smallest and largest magnitudes.
                                           KnownValue{std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},
                                           KnownValue{std::ldexp(2.0 - std::ldexp(1.0, -39), 126),
                                                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
                                           KnownValue{-std::ldexp(2.0 - std::ldexp(1.0, -39), 126),
                                                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}));

TEST(Real48Test, ZeroExponentReadsZeroWhateverTheOtherBytes) {
  for (const Bytes& bytes : {Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0, 0, 0, 0, 0, 0x80},
                             Bytes{0, 0x12, 0x34, 0x56, 0x78, 0x40}}) {
    const Real48 r(bytes);
    EXPECT_TRUE(r.IsZero());
    EXPECT_EQ(r.ToDouble(), 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit shows whether a set sign in the last byte
    // leaked through.
    EXPECT_FALSE(std::signbit(r.ToDouble()));
  }
}

TEST(Real48Test, StoredBytesSurviveTheTripThroughDouble) {
  // The fixed seed repeats the same patterns on each run, so a reported case number can be found
  // again.
  std::mt19937_64 random(48);
  for (int i = 0; i < 200000; ++i) {
    Bytes bytes{};
    const uint64_t bits = random();
    for (int b = 0; b < 6; ++b) bytes[b] = static_cast<uint8_t>(bits >> (8 * b));
    if (bytes[0] == 0) continue;  // zero has many spellings; checked above
    // A double has 53 significant bits and a Real48 40, so neither step has to round and the bytes
    // must match exactly.
    const std::optional<Real48> back = Real48::FromDouble(Real48(bytes).ToDouble());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->bytes(), bytes) << "case " << i;
  }
}

// `nearest` is the value after rounding and must itself be representable, as it is compared
// exactly.
struct Rounding {
  const char* name;
  double value;
  double nearest;
};

class Real48RoundingTest : public ::testing::TestWithParam<Rounding> {};

TEST_P(Real48RoundingTest, TakesTheNearestTiesToEven) {
  const Rounding& c = GetParam();
  const std::optional<Real48> r = Real48::FromDouble(c.value);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->ToDouble(), c.nearest);
}

// One unit in the last place of a Real48 in [1, 2) is 2^-39.
const double kUlp = std::ldexp(1.0, -39);

// A tie goes to the even fraction: 1.5 units lies between 1 and 2 and gives 2, while half a unit
// gives 0. At 2^40 a unit is 2, so 2^40 + 1 is a tie as well. JustAboveHalfGoesUp fails if low
// bits of the double are dropped before the tie is judged. In the carry cases a fraction of all
// ones overflows to zero and raises the exponent. RoundsUpToSmallest starts below the range, so
// the exponent can be judged only after rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, Real48RoundingTest,
    ::testing::Values(Rounding{"BelowHalfGoesDown", 1 + kUlp * 0.25, 1.0},
                      Rounding{"AboveHalfGoesUp", 1 + kUlp * 0.75, 1 + kUlp},
                      Rounding{"JustAboveHalfGoesUp", 1 + kUlp / 2 + std::ldexp(1.0, -52),
                               1 + kUlp},
                      Rounding{"TieToEvenDown", 1 + kUlp / 2, 1.0},
                      Rounding{"TieToEvenUp", 1 + kUlp * 1.5, 1 + 2 * kUlp},
                      Rounding{"NegativeTie", -(1 + kUlp * 1.5), -(1 + 2 * kUlp)},
                      Rounding{"CarryIntoExponent", 2 - kUlp / 4, 2.0},
                      Rounding{"TieCarriesIntoExponent", 2 - kUlp / 2, 2.0},
                      Rounding{"LargeInteger", 1099511627777.0 /* 2^40 + 1 */, 1099511627776.0},
                      Rounding{"RoundsUpToSmallest", std::ldexp(1 - std::ldexp(1.0, -45), -128),
                               std::ldexp(1.0, -128)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Real48Test, DecimalFractionsGetTheNearestBytes) {
  const struct {
    double value;
    // 0.1 is 1.6 * 2^-4, so the exponent byte is 0x81 - 4 = 0x7D. The fraction repeats CC, and the
    // part cut off is over half a unit, which turns the lowest byte into CD.
    Bytes bytes;
  } cases[] = {
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {-0.01, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0xA3}},
      {12.34, {0x84, 0x0A, 0xD7, 0xA3, 0x70, 0x45}},
      {123456789.01, {0x9B, 0x52, 0xA0, 0xA2, 0x79, 0x6B}},
  };
  for (const auto& c : cases) {
    const std::optional<Real48> r = Real48::FromDouble(c.value);
    ASSERT_TRUE(r.has_value()) << c.value;
    EXPECT_EQ(r->bytes(), c.bytes) << c.value;
  }
}

TEST(Real48Test, BelowTheSmallestMagnitudeIsZero) {
  // Values here are not taken to the nearest neighbour: 1.5 * 2^-129 lies closer to 2^-128 than to
  // zero, yet gives zero. Only a value whose 40-bit rounding reaches 2^-128 is kept.
  for (double v : {std::ldexp(1.0, -129), -std::ldexp(1.5, -129), 1e-300,
                   std::numeric_limits<double>::denorm_min(), -0.0}) {
    const std::optional<Real48> r = Real48::FromDouble(v);
    ASSERT_TRUE(r.has_value()) << v;
    // All six bytes must be zero, so negative inputs lose their sign too.
    EXPECT_EQ(r->bytes(), Bytes{}) << v;
  }
}

TEST(Real48Test, TooLargeCannotBeStored) {
  const double maxReal48 = std::ldexp(2.0 - kUlp, 126);
  // At this size a unit is 2^(126-39) = 2^87. Adding half of it to the largest value makes a tie,
  // and as that fraction is odd it rounds up, out of range.
  for (double v :
       {std::ldexp(1.0, 127), -std::ldexp(1.0, 127), 1e300,
        maxReal48 + std::ldexp(1.0, 86) /* half a unit: rounds to even, 2^127 */,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(Real48::FromDouble(v).has_value()) << v;
  }
  // A quarter of a unit rounds back down to the largest value, so the limit applies to the rounded
  // result and not to the input.
  EXPECT_TRUE(Real48::FromDouble(maxReal48 + std::ldexp(1.0, 85)).has_value());
}

}  // namespace
}  // namespace kavel
