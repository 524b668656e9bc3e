/*
 * Checks the small repair made to a typed amount before ParseAmount reads it.
 */
#include "core/amount_text.h"

#include <gtest/gtest.h>

#include "core/parse_number.h"

namespace kavel {
namespace {

// A leading point gains a 0 and one trailing point is dropped: "." becomes "0." and then "0". A
// sign or space in front prevents the first repair, so "-.5" stays as typed and fails to parse.
TEST(CleanAmountTextTest, RepairsOnlyALeadingAndATrailingPoint) {
  const struct {
    const char* typed;
    const char* cleaned;
    double amount;  // what ParseAmount then gives, 0 for a failure
  } cases[] = {
      {"", "", 0},
      {".", "0", 0},
      {".5", "0.5", 0.5},
      {"12.", "12", 12},
      {"12.50", "12.50", 12.5},
      {"-.5", "-.5", 0},
      {" .5", " .5", 0},
      {"..", "0.", 0},
      {"-5", "-5", -5},
      {"$5.", "$5", 0},
      {"1,000", "1,000", 0},
      {"abc", "abc", 0},
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    CleanAmountText(text);
    EXPECT_EQ(text, c.cleaned) << '"' << c.typed << '"';
    EXPECT_EQ(ParseAmount(text).value.ToDouble(), c.amount) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace kavel
