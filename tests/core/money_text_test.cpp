/*
 * Checks how whole cents are turned into text, with and without a dollar sign.
 */
#include "core/money_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavel {
namespace {

TEST(MoneyTextTest, SignedCentsWithTwoDecimals) {
  const struct {
    int64_t cents;
    const char* decimal;
  } kCases[] = {
      {0, "0.00"},         {5, "0.05"},
      {-5, "-0.05"},       {-100, "-1.00"},
      {120000, "1200.00"}, {123456789, "1234567.89"},
      {-6410, "-64.10"},   {std::numeric_limits<int64_t>::min(), "-92233720368547758.08"},
  };
  // The lowest int64_t is among the cases because its positive counterpart does not fit the type.
  for (const auto& c : kCases) {
    EXPECT_EQ(DecimalCents(c.cents), c.decimal);
    // The dollar sign goes before the minus: -5 cents is "$-0.05".
    EXPECT_EQ(DollarsAndCents(c.cents), std::string("$") + c.decimal);
  }
}

}  // namespace
}  // namespace kavel
