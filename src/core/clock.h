#pragma once

#include <string>

namespace kavel {

struct CalendarDate {
  int year = 0;   // e.g. 1987
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

/// The system date, behind an interface so tests can fix it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate Today() = 0;
};

/// The local date of the system.
class SystemClock : public Clock {
 public:
  CalendarDate Today() override;
};

/// A date that never changes.
class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() override { return date_; }

 private:
  CalendarDate date_;
};

/// Today's date as "MM/DD/YY" and the year in decimal digits.
void GetToday(Clock& clock, std::string& date, std::string& year);

}  // namespace kavel
