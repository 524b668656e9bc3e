#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"

namespace kavel {

/// The day that a date text "MM/DD/YY" names, as every reader takes its two-digit year; none
/// when the text is not a day of the calendar (13/01/26, 02/30/26, "  /  /  ").
std::optional<CalendarDate> CalendarDateOf(std::string_view text);

/// The date as the register stores it: "MM/DD/YY".
std::string DateTextOf(const CalendarDate& date);

/// The same day of the next month, or that month's last day when it is shorter (01/31/27 gives
/// 02/28/27); none when `text` is not a day of the calendar.
std::optional<std::string> OneMonthOn(std::string_view text);

/// What a statement up to a date can hold: the entries dated on or before it. An entry whose
/// date is no day of the calendar cannot be placed, so it counts as held rather than hidden.
class StatementPeriod {
 public:
  explicit StatementPeriod(const CalendarDate& lastDay);

  const std::string& LastDayText() const { return lastDayText_; }
  bool Holds(std::string_view entryDate) const;
  /// How many days before the last day an entry it holds is dated, for putting the nearest
  /// first; an entry that cannot be placed is the farthest.
  int64_t DaysBefore(std::string_view entryDate) const;
  bool EndsBefore(const StatementPeriod& other) const { return lastDay_ < other.lastDay_; }

 private:
  int64_t lastDay_;
  std::string lastDayText_;
};

}  // namespace kavel
