#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <string_view>

namespace kavel {

/// An exact whole number of cents, of any size. A stored amount can be as large as 10^38, so
/// the sum of an account's amounts in cents does not fit a machine integer; added up here it
/// never loses a cent.
class Cents {
 public:
  Cents() = default;

  /// The cents of an amount written as the console writes it (FormatAmount): an optional "-",
  /// digits, "." and two digits.
  static Cents FromAmountText(std::string_view text);

  /// `value` rounded to the cent as the console writes it: half away from zero on the exact
  /// binary value, so the text is FormatAmount's.
  static Cents OfAmount(double value);

  /// The same form back: "-12.50", "0.00"; never "-0.00".
  std::string ToAmountText() const;

  bool IsZero() const { return value_.is_zero(); }
  Cents operator-() const;
  Cents& operator+=(const Cents& other);
  friend Cents operator-(Cents a, const Cents& b) { return a += -b; }
  bool operator==(const Cents&) const = default;

 private:
  boost::multiprecision::cpp_int value_;
};

}  // namespace kavel
