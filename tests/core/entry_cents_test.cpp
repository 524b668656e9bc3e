/*
 * Checks that an amount becomes a whole number of cents, or nothing when it is too large or not
 * finite.
 */
#include "core/entry_cents.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavel {
namespace {

TEST(CentsOfTest, RoundsAsTheScreenWritesAmounts) {
  const struct {
    double value;
    std::optional<int64_t> cents;
  } kCases[] = {
      {0.0, 0},
      {12.5, 1250},
      {-12.5, -1250},
      {0.005, 1},  // 0.005 is just above
      {-0.004, 0},
      {1234.567, 123457},
      {1e13, 1'000'000'000'000'000},
      {1e16, std::nullopt},
      {INFINITY, std::nullopt},
      {NAN, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CentsOf(c.value), c.cents);
  }
}

}  // namespace
}  // namespace kavel
