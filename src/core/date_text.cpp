/*
 * Checks only length and slashes, so "ab/cd/ef" passes too; two-digit years pivot at 69.
 */
#include "core/date_text.h"

namespace kavel {

bool IsValidDate(std::string_view date) {
  return date.size() == 8 && date[2] == '/' && date[5] == '/';
}

int FullYear(int twoDigitYear) {
  return twoDigitYear >= 69 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

}  // namespace kavel
