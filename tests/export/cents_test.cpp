/*
 * Checks that Cents adds, subtracts and negates money exactly, going from amount text to a value
 * and back to text so that no expectation passes through floating point. Sum parses each string
 * and adds it to a running total, and the table lists sign changes, carries, borrows and values
 * beyond 128 bits.
 */
#include "export/cents.h"

#include <gtest/gtest.h>

namespace kavel::testing {
namespace {

Cents Sum(std::initializer_list<const char*> amounts) {
  // The default value has to be zero: the empty list never enters the loop and must still read
  // "0.00".
  Cents total;
  for (const char* amount : amounts) total += Cents::FromAmountText(amount);
  return total;
}

TEST(CentsTest, AddsExactlyAcrossSignsAndAnySize) {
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
  // Zero has one form only: a parsed minus sign is dropped, so "-0.00" equals a default Cents and
  // no total can print as "-0.00".
  EXPECT_TRUE(Cents::FromAmountText("-0.00").IsZero());
  EXPECT_EQ(Cents::FromAmountText("-0.00"), Cents());
  EXPECT_EQ(Cents::FromAmountText("5.00") - Cents::FromAmountText("5.00"), Cents());
}

}  // namespace
}  // namespace kavel::testing
