/*
 * Gets the calendar date from a Clock, the system one by way of local time, and formats it as
 * text.
 */
#include "core/clock.h"

#include <cstdio>
#include <ctime>

namespace kavel {
namespace {

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

CalendarDate SystemClock::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void GetToday(Clock& clock, std::string& date, std::string& year) {
  const CalendarDate today = clock.Today();
  year = std::to_string(today.year);
  // 1987 gives "87" from its text; a year under four digits takes the remainder.
  const std::string yearText = year.size() >= 4 ? year.substr(2, 2) : TwoDigits(today.year % 100);
  date = TwoDigits(today.month) + "/" + TwoDigits(today.day) + "/" + yearText;
}

}  // namespace kavel
