#include "core/amount_text.h"

#include <gtest/gtest.h>

#include "core/parse_number.h"

namespace kavel {
namespace {

TEST(CleanAmountTextTest, RepairsPointsAndDropsADollarAndGroupCommas) {
  const struct {
    const char* typed;
    const char* cleaned;
    bool converts;  // whether ParseAmount then takes the whole text
  } cases[] = {
      {"", "", false},
      {".", "0", true},
      {".5", "0.5", true},
      {"12.", "12", true},
      {"12.50", "12.50", true},
      {"-.5", "-.5", false},
      {" .5", " .5", false},
      {"..", "0.", false},
      {"-5", "-5", true},
      {"abc", "abc", false},
      // Groups of three digits, with a sign, blanks, decimals or an exponent around them.
      {"1,000", "1000", true},
      {"1,234.56", "1234.56", true},
      {"12,345,678", "12345678", true},
      {"123,456", "123456", true},
      {"-1,234.5", "-1234.5", true},
      {"+1,000", "+1000", true},
      {"  1,000", "  1000", true},
      {"1,000.", "1000", true},
      {"1,000e2", "1000e2", true},
      // Commas anywhere else stay, and the text still fails.
      {"1,23", "1,23", false},
      {"1,2345", "1,2345", false},
      {"1234,567", "1234,567", false},
      {"12,34,567", "12,34,567", false},
      {"1,000,00", "1,000,00", false},
      {",123", ",123", false},
      {"1,,000", "1,,000", false},
      {"1,000,", "1,000,", false},
      {"1.234,56", "1.234,56", false},
      {"--1,000", "--1,000", false},
      // One leading "$", and only there.
      {"$5.", "5", true},
      {"$1,234.56", "1234.56", true},
      {"$.5", "0.5", true},
      {"$-5", "-5", true},
      {"$", "", false},
      {"$$5", "$5", false},
      {"-$5", "-$5", false},
      {" $5", " $5", false},
      {"5$", "5$", false},
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    CleanAmountText(text);
    EXPECT_EQ(text, c.cleaned) << '"' << c.typed << '"';
    EXPECT_EQ(ParseAmount(text).errorPosition == 0, c.converts) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace kavel
