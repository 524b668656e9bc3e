/*
 * Reads typed numbers in one pass from left to right: blanks, sign, digits and, for amounts,
 * decimals and exponent. One index walks the text, so where reading stops it already names the
 * character to blame. ParseAmount gathers all digits into one big integer with a power of ten and
 * leaves the rounding to NearestReal48, which rounds once, on exact integers.
 */
#include "core/parse_number.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "console/ascii_case.h"

namespace kavel {

namespace {

constexpr int kMaxDecimalPower = 63;

int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

size_t SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

using boost::multiprecision::cpp_int;

// msb throws for zero, hence the separate case.
int BitLength(const cpp_int& value) {
  return value.is_zero() ? 0 : static_cast<int>(boost::multiprecision::msb(value)) + 1;
}

/// The Real48 nearest to (-1)^negative * digits * 10^power, ties to even; nothing when it is
/// too large. Exact division, so no intermediate rounding can move the result.
std::optional<Real48> NearestReal48(bool negative, cpp_int digits, int power) {
  // Zero has no leading bit to scale by; "-0" therefore gives the same value as "0".
  if (digits.is_zero()) return Real48();
  cpp_int numerator = std::move(digits);
  cpp_int denominator = 1;
  (power > 0 ? numerator : denominator) *= boost::multiprecision::pow(cpp_int(10), std::abs(power));

  // Scale by 2^shift so that the quotient lies in [2^39, 2^40).
  int shift = 39 - (BitLength(numerator) - BitLength(denominator));
  // Whichever side needs it is shifted left, never right, so no bit is lost.
  if (shift >= 0) {
    numerator <<= shift;
  } else {
    denominator <<= -shift;
  }
  // Bit lengths place the quotient only to within a factor of two. For 0.1, that is 1/10, shift
  // starts at 42, but 2^42/10 is below 2^39, so it becomes 43.
  if (numerator < denominator << 39) {
    numerator <<= 1;
    ++shift;
  }
  cpp_int quotient, remainder;
  boost::multiprecision::divide_qr(numerator, denominator, quotient, remainder);
  auto significand = quotient.convert_to<uint64_t>();
  // Rounded on the remainder against half the divisor.
  remainder <<= 1;
  if (remainder > denominator || (remainder == denominator && (significand & 1) != 0)) {
    ++significand;
  }
  // Rounding up forty one-bits gives 2^40, one bit too wide; halving that is exact and raises the
  // exponent by one.
  if (significand == uint64_t{1} << 40) {
    significand >>= 1;
    --shift;
  }
  // The leading bit is worth 2^(39 - shift): 1 has shift 39 and exponent 0, 0.1 has shift 43 and
  // exponent -4.
  return Real48::FromSignificand(negative, 39 - shift, significand);
}

}  // namespace

IntegerParse ParseInteger(std::string_view text) {
  const auto fail = [](size_t index) { return IntegerParse{0, static_cast<int>(index + 1)}; };
  size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  const auto digitValue = [hex](char c) {
    return hex ? HexDigitValue(c) : (IsAsciiDigit(c) ? c - '0' : -1);
  };

  // A lone "$" fails at 2, one past its end.
  if (i >= text.size() || digitValue(text[i]) < 0) return fail(i);
  int64_t value = 0;
  for (; i < text.size() && digitValue(text[i]) >= 0; ++i) {
    value = value * base + digitValue(text[i]);
    // Tested after each digit, so the 64-bit value cannot overflow, and before the sign is
    // applied, so "-2147483648" fails as well.
    if (value > std::numeric_limits<int32_t>::max()) return fail(i);
  }
  if (i < text.size()) return fail(i);
  if (negative) value = -value;
  // 40000 comes out as 40000 - 65536 = -25536.
  return IntegerParse{static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)), 0};
}

AmountParse ParseAmount(std::string_view text) {
  const auto fail = [](size_t index) { return AmountParse{Real48(), static_cast<int>(index + 1)}; };
  size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  cpp_int digits = 0;
  if (i >= text.size() || !IsAsciiDigit(text[i])) return fail(i);
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) digits = digits * 10 + (text[i] - '0');

  int64_t decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i >= text.size() || !IsAsciiDigit(text[i])) return fail(i);
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
      // "1.50" gathers 150 with 2 decimals, so its scale is -2.
      digits = digits * 10 + (text[i] - '0');
      ++decimals;
    }
  }

  int64_t power = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativePower = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativePower = text[i++] == '-';
    if (i >= text.size() || !IsAsciiDigit(text[i])) return fail(i);
    // Saturates: anything this large is out of range however many decimals there are.
    constexpr int64_t kPowerCap = int64_t{1} << 40;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
      power = std::min(power * 10 + (text[i] - '0'), kPowerCap);
    }
    if (negativePower) power = -power;
  }
  if (i < text.size()) return fail(i);

  // A well-formed number out of range is blamed on its last character.
  const int64_t scale = power - decimals;
  // "1E-63" passes, while "0.1E-63" has scale -64 and fails. The bound also keeps the power of ten
  // small enough to compute exactly.
  if (scale < -kMaxDecimalPower || scale > kMaxDecimalPower) return fail(text.size() - 1);
  const std::optional<Real48> value =
      NearestReal48(negative, std::move(digits), static_cast<int>(scale));
  if (!value) return fail(text.size() - 1);
  return AmountParse{*value, 0};
}

}  // namespace kavel
