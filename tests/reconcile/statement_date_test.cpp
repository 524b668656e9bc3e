/*
 * Checks how date texts with two-digit years become calendar days and go back to text, how they
 * move a month on, and how they stand against a statement period's last day. Each test walks a
 * table of texts and their expected results.
 */
#include "reconcile/statement_date.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavel {
namespace {

// The table pins the century: 68 is 2068 and 69 is 1969, so 02/29/00 is a leap day while 02/29/87
// is refused. Both digits and the slashes are required; blanks do not stand for zeros.
TEST(StatementDateTest, OnlyADayOfTheCalendarIsADate) {
  const struct {
    const char* text;
    int year, month, day;  // 0: no day
  } cases[] = {
      {"03/05/87", 1987, 3, 5}, {"02/29/88", 1988, 2, 29}, {"12/31/68", 2068, 12, 31},
      {"01/01/69", 1969, 1, 1}, {"02/29/87", 0, 0, 0},     {"02/29/00", 2000, 2, 29},
      {"04/31/87", 0, 0, 0},    {"00/10/87", 0, 0, 0},     {"13/01/87", 0, 0, 0},
      {"12/00/87", 0, 0, 0},    {"1/2/87", 0, 0, 0},       {" 3/ 5/87", 0, 0, 0},
      {"  /  /  ", 0, 0, 0},    {"03-05-87", 0, 0, 0},     {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<CalendarDate> date = CalendarDateOf(c.text);
    ASSERT_EQ(date.has_value(), c.year != 0) << c.text;
    if (!date) continue;
    EXPECT_EQ(date->year, c.year) << c.text;
    EXPECT_EQ(date->month, c.month) << c.text;
    EXPECT_EQ(date->day, c.day) << c.text;
    EXPECT_EQ(DateTextOf(*date), c.text);
  }
}

// The day is cut to the next month's length, but a month's last day is not kept as such: 02/28/87
// gives 03/28/87, not 03/31/87.
TEST(StatementDateTest, OneMonthOnIsTheSameDayOrTheMonthsLast) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"03/15/87", "04/15/87"}, {"03/31/87", "04/30/87"}, {"01/29/87", "02/28/87"},
      {"01/31/88", "02/29/88"}, {"12/31/99", "01/31/00"}, {"11/30/87", "12/30/87"},
      {"02/28/87", "03/28/87"},
  };
  for (const auto& c : cases) EXPECT_EQ(OneMonthOn(c.from), c.to) << c.from;
  EXPECT_EQ(OneMonthOn("02/30/87"), std::nullopt);
}

TEST(StatementDateTest, APeriodHoldsWhatIsDatedOnOrBeforeItsLastDay) {
  const StatementPeriod period({1999, 12, 31});
  EXPECT_EQ(period.LastDayText(), "12/31/99");
  const struct {
    const char* date;
    bool held;
    // Negative once the entry is later. For 11/30/69: 30 years of 365 days, 7 leap days and 31
    // days make 10988.
    int64_t daysBefore;
  } cases[] = {
      {"12/31/99", true, 0},
      {"12/30/99", true, 1},
      {"01/01/99", true, 364},
      {"11/30/69", true, 10988},
      {"01/01/00", false, -1},                                  // 2000, the day after
      {"02/30/99", true, std::numeric_limits<int64_t>::max()},  // cannot be placed: held, last
      {"", true, std::numeric_limits<int64_t>::max()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(period.Holds(c.date), c.held) << c.date;
    EXPECT_EQ(period.DaysBefore(c.date), c.daysBefore) << c.date;
  }
}

}  // namespace
}  // namespace kavel
