#include "console/number_format.h"

#include <cmath>
#include <cstdio>

namespace kavel {

std::string FormatAmount(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  // 80 decimals print every double above 2^-17 exactly, so the third decimal is the true one;
  // anything smaller rounds to zero anyway. Half away from zero then only needs that digit.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.80f", std::fabs(value));
  std::string digits(buffer);
  const size_t point = digits.find('.');
  const bool roundUp = digits[point + 3] >= '5';
  digits.resize(point + 3);
  if (roundUp) {
    for (size_t i = digits.size(); i-- > 0;) {
      if (digits[i] == '.') continue;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !isZero) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace kavel
