/*
 * Checks exact decimal sums of amounts and the rounding of doubles to cents. Sums are built from
 * text and compared as text, so no double can blur a digit. Rounding is held against FormatAmount,
 * which makes the console's output the reference: a total must agree with the amounts a user sees.
 */
#include "core/cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "console/number_format.h"

namespace kavel::testing {
namespace {

// An empty list returns the default Cents, which has to read as 0.00.
Cents Sum(std::initializer_list<const char*> amounts) {
  Cents total;
  for (const char* amount : amounts) total += Cents::FromAmountText(amount);
  return total;
}

TEST(CentsTest, AddsExactlyAcrossSignsAndAnySize) {
  // The limb cases meet at 999,999,999 cents plus 1. Doubling 2^127 and taking one cent from it go
  // far past 64-bit integers and past the digits a double can hold. Mixed signs come in both
  // orders, since the sign of the total may flip on the way.
  const struct {
    std::initializer_list<const char*> amounts;
    const char* total;
  } cases[] = {
      {{}, "0.00"},
      {{"0.00"}, "0.00"},
      {{"0.01"}, "0.01"},
      {{"-0.01"}, "-0.01"},
      {{"12.50", "-12.50"}, "0.00"},
      {{"-12.50", "12.50"}, "0.00"},
      {{"0.10", "0.20"}, "0.30"},
      {{"100.00", "-150.25"}, "-50.25"},
      {{"-100.00", "150.25"}, "50.25"},
      {{"9999999.99", "0.01"}, "10000000.00"},   // a carry across a limb
      {{"10000000.00", "-0.01"}, "9999999.99"},  // a borrow across a limb
      {{"-10000000.00", "0.01"}, "-9999999.99"},
      {{"170141183460469231731687303715884105728.00", "170141183460469231731687303715884105728.00"},
       "340282366920938463463374607431768211456.00"},
      {{"170141183460469231731687303715884105728.00", "-0.01"},
       "170141183460469231731687303715884105727.99"},
      {{"1000000000000000000.00", "-1000000000000000000.01"}, "-0.01"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sum(c.amounts).ToAmountText(), c.total);
}

TEST(CentsTest, NegationAndZero) {
  EXPECT_EQ((-Cents::FromAmountText("12.34")).ToAmountText(), "-12.34");
  EXPECT_EQ((-Cents::FromAmountText("-12.34")).ToAmountText(), "12.34");
  EXPECT_EQ((-Cents()).ToAmountText(), "0.00");
  // Zero has no sign: "-0.00" must equal the default value, or equal totals could compare as
  // different.
  EXPECT_TRUE(Cents::FromAmountText("-0.00").IsZero());
  EXPECT_EQ(Cents::FromAmountText("-0.00"), Cents());
  EXPECT_EQ(Cents::FromAmountText("5.00") - Cents::FromAmountText("5.00"), Cents());
}

TEST(CentsTest, AmountsRoundAsTheConsoleWritesThem) {
  std::vector<double> values = {0,         -0.0,  0.005,      -0.005,       0.015,   2.675,
                                1.005,     0.125, -0.125,     0.375,        1e-300,  0x1p-75,
                                0.0049999, 1e15,  0x1p53 - 1, 0x1p53,       -0x1p53, 1e20,
                                0.0051,    12.5,  -12.345,    99999999.995, 1.7e38};
  std::mt19937_64 random(13);
  for (int i = 0; i < 20000; ++i) {
    // Scales run from 1e-20 to 1e19, so values fall both far below a cent and beyond 2^53.
    const double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
    const double value = std::uniform_real_distribution<double>(-1, 1)(random) * scale;
    values.push_back(value);
    values.push_back(std::round(value * 1000) / 1000);  // three decimals, ties included
  }
  for (const double value : values) {
    EXPECT_EQ(Cents::OfAmount(value).ToAmountText(), FormatAmount(value)) << value;
  }
}

}  // namespace
}  // namespace kavel::testing
