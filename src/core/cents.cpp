/*
 * Converts amounts to exact cents and back through their decimal text, so rounding happens once,
 * in AppendAmount, and the sums after it are whole-number arithmetic.
 */
#include "core/cents.h"

#include <cstdint>
#include <limits>

#include "console/number_format.h"

namespace kavel {

Cents Cents::OfAmount(double value) {
  std::string text;
  AppendAmount(text, value);
  return FromAmountText(text);
}

Cents Cents::FromAmountText(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  std::string digits;
  // The point is dropped, not interpreted: "-12.50" becomes 1250, then -1250. The text must
  // therefore carry exactly two decimals; "12.5" would count as 125 cents.
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  Cents result;
  // Nearly every amount fits a machine integer; the string constructor is for the rest.
  if (digits.size() <= 18) {
    // Eighteen digits stay below 10^18, so the loop cannot overflow int64_t.
    int64_t value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    result.value_ = value;
  } else {
    result.value_ = boost::multiprecision::cpp_int(digits);
  }
  if (negative) result.value_ = -result.value_;
  return result;
}

std::string Cents::ToAmountText() const {
  const boost::multiprecision::cpp_int magnitude = abs(value_);
  std::string digits = magnitude <= std::numeric_limits<uint64_t>::max()
                           ? std::to_string(magnitude.convert_to<uint64_t>())
                           : magnitude.str();
  // Three digits leave one for the whole part: 5 cents become "005" and then "0.05".
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  const size_t whole = digits.size() - 2;
  std::string text = value_ < 0 ? "-" : "";
  text.append(digits, 0, whole);
  text += '.';
  text.append(digits, whole, 2);
  return text;
}

Cents Cents::operator-() const {
  Cents result;
  result.value_ = -value_;
  return result;
}

Cents& Cents::operator+=(const Cents& other) {
  value_ += other.value_;
  return *this;
}

}  // namespace kavel
