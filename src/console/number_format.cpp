#include "console/number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kavel {
namespace {

// |value| * 100 rounded half away from zero, for 0 <= magnitude < 2^53. Such a double is
// m * 2^-shift with m below 2^53 and shift >= 0, so magnitude * 100 is (m * 100) / 2^shift
// with a numerator below 2^60: the whole cents and the part left over come from one shift.
uint64_t RoundedCents(double magnitude) {
  const auto bits = std::bit_cast<uint64_t>(magnitude);
  const auto biasedExponent = static_cast<int>(bits >> 52);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const uint64_t significand = biasedExponent == 0 ? fraction : fraction | (uint64_t{1} << 52);
  const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
  const uint64_t scaled = significand * 100;
  if (shift == 0) return scaled;
  // Below 2^60 the numerator is less than half of 2^61: anything shifted further is < 0.5.
  if (shift > 60) return 0;
  const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
  return (scaled >> shift) + (rest >= (uint64_t{1} << (shift - 1)) ? 1 : 0);
}

void AppendRightAligned(std::string& out, const char* text, size_t length, size_t width) {
  if (length < width) out.append(width - length, ' ');
  out.append(text, length);
}

}  // namespace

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

bool AppendAmountInCents(std::string& out, double value, size_t width) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < kCentsPathLimit)) return false;  // NaN too
  uint64_t cents = RoundedCents(magnitude);
  const bool negative = std::signbit(value) && cents != 0;
  // Written from the right: two decimals, the point, at least one whole digit, the sign.
  char text[24];
  char* first = text + sizeof text;
  for (int decimal = 0; decimal < 2; ++decimal) {
    *--first = static_cast<char>('0' + cents % 10);
    cents /= 10;
  }
  *--first = '.';
  do {
    *--first = static_cast<char>('0' + cents % 10);
    cents /= 10;
  } while (cents != 0);
  if (negative) *--first = '-';
  AppendRightAligned(out, first, static_cast<size_t>(text + sizeof text - first), width);
  return true;
}

void AppendAmount(std::string& out, double value, size_t width) {
  if (AppendAmountInCents(out, value, width)) return;
  const std::string text = FormatAmount(value);
  AppendRightAligned(out, text.data(), text.size(), width);
}

}  // namespace kavel
