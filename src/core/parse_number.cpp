/*
 * Converts typed text to a 16-bit integer or a Real48 and reports where the text stops being a
 * number. Both parsers walk one index over blanks, sign and digits, and fail with that index plus
 * one. ParseAmount gathers all digits, before and after the point, into one BigUint and keeps the
 * point and exponent as a power of ten. NearestReal48 then divides exactly and rounds once, at the
 * end.
 */
#include "core/parse_number.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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

/// Just enough of an unsigned big integer to round a decimal exactly: little-endian 32-bit
/// limbs, no leading zero limbs.
class BigUint {
 public:
  // Zero is held as no limbs at all, so leading zeros in typed digits add none: multiplying an
  // empty number and adding 0 leaves it empty.
  explicit BigUint(uint32_t value) {
    if (value != 0) limbs_.push_back(value);
  }

  bool IsZero() const { return limbs_.empty(); }

  int BitLength() const {
    if (limbs_.empty()) return 0;
    int bits = 32 * static_cast<int>(limbs_.size() - 1);
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  /// *this = *this * factor + addend.
  void MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32, below
      // 2^64.
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    limbs_.insert(limbs_.begin(), whole, 0);
    // Skipped for whole limbs, since the carry would then need a shift by 32, which is undefined
    // for a 32-bit value.
    if (part != 0) {
      uint32_t carry = 0;
      for (size_t i = whole; i < limbs_.size(); ++i) {
        const uint32_t limb = limbs_[i];
        limbs_[i] = (limb << part) | carry;
        carry = limb >> (32 - part);
      }
      if (carry != 0) limbs_.push_back(carry);
    }
  }

  /// Requires *this >= other.
  void Subtract(const BigUint& other) {
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t d = int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      // A negative difference borrows 2^32 from the next limb; after the last limb no borrow is
      // left, because *this >= other.
      borrow = d < 0 ? 1 : 0;
      limbs_[i] = static_cast<uint32_t>(d + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  friend int Compare(const BigUint& a, const BigUint& b) {
    // The longer number is the larger only because neither has leading zero limbs, which is why
    // Subtract strips them.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<uint32_t> limbs_;
};

/// The Real48 nearest to (-1)^negative * digits * 10^power, ties to even; nothing when it is
/// too large. Exact long division, so no intermediate rounding can move the result.
std::optional<Real48> NearestReal48(bool negative, BigUint digits, int power) {
  // Zero has no leading 1 bit to bring into place, so it leaves before the scaling; "-0" loses its
  // sign here.
  if (digits.IsZero()) return Real48();
  BigUint numerator = std::move(digits);
  BigUint denominator(1);
  // A negative power multiplies the denominator instead of dividing the digits, so both stay whole
  // numbers and nothing is lost.
  BigUint& scaled = power > 0 ? numerator : denominator;
  for (int i = 0; i < std::abs(power); ++i) scaled.MultiplyAdd(10, 0);

  // Scale by 2^shift so that the quotient lies in [2^38, 2^40).
  int shift = 39 - (numerator.BitLength() - denominator.BitLength());
  // For 0.1 the fraction is 1/10, with bit lengths 1 and 4, so shift is 42 and the quotient
  // 439804651110, short of 2^39. The extra bit below makes it 879609302220 with shift 43 and
  // remainder 8; twice 8 exceeds 10, so it rounds up to 879609302221.
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  uint64_t quotient = 0;
  // Binary long division from the top bit down: the quotient is below 2^40, so bit 39 is the
  // highest that can be set, and what stays in numerator is the remainder.
  for (int bit = 39; bit >= 0; --bit) {
    BigUint part = denominator;
    part.ShiftLeft(bit);
    if (Compare(numerator, part) >= 0) {
      numerator.Subtract(part);
      quotient |= uint64_t{1} << bit;
    }
  }
  // One more quotient bit when the leading 1 fell short of bit 39.
  if (quotient < (uint64_t{1} << 39)) {
    numerator.ShiftLeft(1);
    quotient <<= 1;
    ++shift;
    if (Compare(numerator, denominator) >= 0) {
      numerator.Subtract(denominator);
      quotient |= 1;
    }
  }
  // numerator now holds the remainder; compare it with half the divisor.
  numerator.ShiftLeft(1);
  const int half = Compare(numerator, denominator);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  // Rounding up 2^40 - 1 gives 2^40, one bit too many. Halving it is exact, and the smaller shift
  // keeps the value the same.
  if (quotient == uint64_t{1} << 40) {
    quotient >>= 1;
    --shift;
  }
  return Real48::FromSignificand(negative, 39 - shift, quotient);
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

  if (i >= text.size() || digitValue(text[i]) < 0) return fail(i);
  int64_t value = 0;
  for (; i < text.size() && digitValue(text[i]) >= 0; ++i) {
    value = value * base + digitValue(text[i]);
    // Tested after each digit, so value stays far inside 64 bits however long the text is. The
    // sign is applied later, so the limit is the same for negative numbers.
    if (value > std::numeric_limits<int32_t>::max()) return fail(i);
  }
  if (i < text.size()) return fail(i);
  if (negative) value = -value;
  // Keeps the low 16 bits: 40000 becomes -25536 and "$FFFF" becomes -1.
  return IntegerParse{static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)), 0};
}

AmountParse ParseAmount(std::string_view text) {
  const auto fail = [](size_t index) { return AmountParse{Real48(), static_cast<int>(index + 1)}; };
  size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  BigUint digits(0);
  // A digit must come before the point, so ".5" fails at position 1; CleanAmountText makes it
  // "0.5" beforehand.
  if (i >= text.size() || !IsAsciiDigit(text[i])) return fail(i);
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) digits.MultiplyAdd(10, text[i] - '0');

  int64_t decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i >= text.size() || !IsAsciiDigit(text[i])) return fail(i);
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
      digits.MultiplyAdd(10, text[i] - '0');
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
  // "12.50" arrives as 1250 with two decimals, so scale is -2; "1.5E3" as 15 with scale 2.
  // Checking the range first also keeps the scaling in NearestReal48 to 63 multiplications.
  if (scale < -kMaxDecimalPower || scale > kMaxDecimalPower) return fail(text.size() - 1);
  const std::optional<Real48> value =
      NearestReal48(negative, std::move(digits), static_cast<int>(scale));
  if (!value) return fail(text.size() - 1);
  return AmountParse{*value, 0};
}

}  // namespace kavel
