/*
 * Checks that a stored date has the right shape and names a real day, then rearranges its own
 * digits into ISO order.
 */
#include "export/iso_date.h"

namespace kavel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Both characters must already be known digits; "07" gives 0 * 10 + 7 = 7.
int TwoDigitsAt(std::string_view text, size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The month must be 1 to 12, as it indexes the table; IsoDate's range test runs first and
// short-circuits.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::string> IsoDate(std::string_view storedDate) {
  if (storedDate.size() != 8 || storedDate[2] != '/' || storedDate[5] != '/') return std::nullopt;
  for (const size_t at : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(storedDate[at])) return std::nullopt;
  }
  const int month = TwoDigitsAt(storedDate, 0);
  const int day = TwoDigitsAt(storedDate, 3);
  const int shortYear = TwoDigitsAt(storedDate, 6);
  const int year = shortYear >= 69 ? 1900 + shortYear : 2000 + shortYear;
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  // "02/29/24" becomes "2024-02-29", while "02/29/23" was refused above because 2023 has 28 days
  // in February.
  std::string text = year >= 2000 ? "20" : "19";
  text.append(storedDate.substr(6, 2));
  text += '-';
  text.append(storedDate.substr(0, 2));
  text += '-';
  text.append(storedDate.substr(3, 2));
  return text;
}

}  // namespace kavel
