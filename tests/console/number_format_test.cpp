#include "console/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "account/real48.h"

namespace kavel {
namespace {

// The amount as the file holds it: the nearest Real48.
double Stored(double value) { return Real48::FromDouble(value)->ToDouble(); }

std::string Hex(double value) {
  std::ostringstream out;
  out << std::hexfloat << value;
  return out.str();
}

// The cents path, when it takes the value, and the general path give the same text.
void ExpectBothPaths(double value, const std::string& text) {
  EXPECT_EQ(FormatAmount(value), text) << Hex(value);
  std::string cents;
  ASSERT_TRUE(AppendAmountInCents(cents, value)) << Hex(value);
  EXPECT_EQ(cents, text) << Hex(value);
}

TEST(AmountInCentsTest, AwkwardAmountsMatchTheGeneralPath) {
  const double largestStored = std::ldexp(double((uint64_t{1} << 40) - 1), 126 - 39);
  const double smallestStored = std::ldexp(1.0, -128);
  const struct {
    double value;
    const char* text;
  } cases[] = {
      // Exact halves of a cent round away from zero.
      {0.125, "0.13"},
      {-0.125, "-0.13"},
      {0.375, "0.38"},
      {-0.875, "-0.88"},
      {1234567.625, "1234567.63"},
      {4503599627370495.5, "4503599627370495.50"},
      // Decimal halves are a hair off in binary, and not the same hair as a double and as
      // the file's nearest Real48.
      {0.005, "0.01"},
      {Stored(0.005), "0.01"},
      {0.015, "0.01"},
      {Stored(0.015), "0.02"},
      {0.045, "0.04"},
      {Stored(0.045), "0.05"},
      {2.675, "2.67"},
      {Stored(2.675), "2.67"},
      {99999.995, "99999.99"},
      {Stored(99999.995), "100000.00"},
      {Stored(-99999.995), "-100000.00"},
      {0.004999999999999999, "0.00"},
      // Many decimals.
      {1.0 / 3, "0.33"},
      {-2.0 / 3, "-0.67"},
      {0.1 + 0.2, "0.30"},
      {Stored(1234567.895), "1234567.90"},
      // Nothing but zero: never "-0.00".
      {0.0, "0.00"},
      {-0.0, "0.00"},
      {-0.004, "0.00"},
      {smallestStored, "0.00"},
      {-smallestStored, "0.00"},
      {std::numeric_limits<double>::denorm_min(), "0.00"},
      {-std::numeric_limits<double>::min(), "0.00"},
      // The top of the cents path.
      {9007199254740991.0, "9007199254740991.00"},
      {-9007199254740991.0, "-9007199254740991.00"},
      {1125899906842624.25, "1125899906842624.25"},
  };
  for (const auto& c : cases) ExpectBothPaths(c.value, c.text);

  // Beyond it the general path writes the amount.
  const struct {
    double value;
    const char* text;
  } beyond[] = {
      {kCentsPathLimit, "9007199254740992.00"},
      {-kCentsPathLimit, "-9007199254740992.00"},
      {largestStored, "170141183460314489226776631181521715200.00"},
      {-largestStored, "-170141183460314489226776631181521715200.00"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : beyond) {
    std::string out = "x";
    EXPECT_FALSE(AppendAmountInCents(out, c.value)) << Hex(c.value);
    EXPECT_EQ(out, "x");
    AppendAmount(out, c.value);
    EXPECT_EQ(out, std::string("x") + c.text);
    EXPECT_EQ(FormatAmount(c.value), c.text);
  }
}

TEST(AmountInCentsTest, RightAlignedInItsWidthOrWrittenWhole) {
  const struct {
    double value;
    size_t width;
    const char* text;
  } cases[] = {
      {12.5, 10, "ab     12.50"},
      {-0.0, 10, "ab      0.00"},
      {-1234.56, 8, "ab-1234.56"},
      {12345678.9, 10, "ab12345678.90"},
      {1e20, 10, "ab100000000000000000000.00"},  // general path, the same alignment
      {1e20, 30, "ab      100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    std::string out = "ab";
    AppendAmount(out, c.value, c.width);
    EXPECT_EQ(out, c.text) << c.value << " in " << c.width;
  }
}

// Every sign, exponent and fraction a file can hold; half of them in the range of everyday
// amounts and running totals, where rounding to the cent is decided in the low bits.
TEST(AmountInCentsTest, RandomStoredAmountsMatchTheGeneralPath) {
  std::mt19937_64 random(16);
  for (int i = 0; i < 100000; ++i) {
    Real48::Bytes bytes;
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    if (i % 2 == 0) bytes[0] = static_cast<uint8_t>(100 + random() % 90);  // 2^-29 .. 2^60
    const double value = Real48(bytes).ToDouble();
    std::string cents, general = FormatAmount(value);
    if (AppendAmountInCents(cents, value)) {
      ASSERT_EQ(cents, general) << Hex(value);
    } else {
      ASSERT_GE(std::fabs(value), kCentsPathLimit) << Hex(value);
    }
    std::string both;
    AppendAmount(both, value);
    ASSERT_EQ(both, general) << Hex(value);
  }
}

// Running totals are doubles with all 53 bits in use.
TEST(AmountInCentsTest, RandomDoublesBelowTheLimitMatchTheGeneralPath) {
  std::mt19937_64 random(7);
  const auto limitBits = std::bit_cast<uint64_t>(kCentsPathLimit);
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = random() % limitBits;
    // Most of them where amounts are: 2^-10 to 2^40.
    if (i % 4 != 0)
      bits = (uint64_t{1013 + random() % 50} << 52) | (bits & ((uint64_t{1} << 52) - 1));
    const double value = std::bit_cast<double>(bits | (i % 2 == 0 ? uint64_t{1} << 63 : 0));
    std::string cents;
    ASSERT_TRUE(AppendAmountInCents(cents, value)) << Hex(value);
    ASSERT_EQ(cents, FormatAmount(value)) << Hex(value);
  }
}

}  // namespace
}  // namespace kavel
