/*
 * Turns MM/DD/YY texts into checked calendar days and compares them as day numbers. OneMonthOn and
 * both StatementPeriod queries read text through CalendarDateOf, so they agree on what counts as a
 * day. A period's day number and its text come from the same date.
 */
#include "reconcile/statement_date.h"

#include <chrono>
#include <limits>

#include "core/date_text.h"

namespace kavel {
namespace {

std::optional<int> TwoDigits(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return std::nullopt;
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

std::chrono::year_month_day YearMonthDay(const CalendarDate& date) {
  return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
          std::chrono::day{static_cast<unsigned>(date.day)}};
}

// Days since 1970-01-01, so order holds across years: 01/01/27 is one more than 12/31/26, though
// its text sorts first.
int64_t DayNumber(const CalendarDate& date) {
  return std::chrono::sys_days{YearMonthDay(date)}.time_since_epoch().count();
}

}  // namespace

std::optional<CalendarDate> CalendarDateOf(std::string_view text) {
  if (!IsValidDate(text)) return std::nullopt;
  const std::optional<int> month = TwoDigits(text.substr(0, 2));
  const std::optional<int> day = TwoDigits(text.substr(3, 2));
  const std::optional<int> year = TwoDigits(text.substr(6, 2));
  if (!month || !day || !year) return std::nullopt;
  const CalendarDate date{FullYear(*year), *month, *day};
  // The digits alone can still name no day, such as 02/30.
  if (!YearMonthDay(date).ok()) return std::nullopt;
  return date;
}

std::string DateTextOf(const CalendarDate& date) {
  const auto two = [](int n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
  };
  return two(date.month) + "/" + two(date.day) + "/" + two(date.year % 100);
}

std::optional<std::string> OneMonthOn(std::string_view text) {
  std::optional<CalendarDate> date = CalendarDateOf(text);
  if (!date) return std::nullopt;
  // December wraps before the month's length is looked up: 12/31/26 becomes month 1 of 2027,
  // giving 01/31/27.
  if (++date->month > 12) {
    date->month = 1;
    ++date->year;
  }
  const std::chrono::year_month_day_last last{
      std::chrono::year{date->year},
      std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(date->month)}}};
  date->day = std::min(date->day, static_cast<int>(static_cast<unsigned>(last.day())));
  return DateTextOf(*date);
}

StatementPeriod::StatementPeriod(const CalendarDate& lastDay)
    : lastDay_(DayNumber(lastDay)), lastDayText_(DateTextOf(lastDay)) {}

bool StatementPeriod::Holds(std::string_view entryDate) const {
  const std::optional<CalendarDate> date = CalendarDateOf(entryDate);
  return !date || DayNumber(*date) <= lastDay_;
}

int64_t StatementPeriod::DaysBefore(std::string_view entryDate) const {
  const std::optional<CalendarDate> date = CalendarDateOf(entryDate);
  // The largest value sorts an unplaceable entry last when the nearest come first.
  if (!date) return std::numeric_limits<int64_t>::max();
  // Negative for a date after the last day: 01/02/27 against 12/31/26 gives -2.
  return lastDay_ - DayNumber(*date);
}

}  // namespace kavel
