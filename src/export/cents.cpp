/*
 * Does decimal arithmetic on magnitudes kept as base 10^9 limbs with a separate sign. Text is cut
 * into limbs on the way in and padded back on the way out; addition compares magnitudes to choose
 * between adding and subtracting. The steps that can leave zero limbs at the top trim them, which
 * Compare and IsZero depend on.
 */
#include "export/cents.h"

#include <algorithm>

#include "console/number_format.h"

namespace kavel {
namespace {

constexpr uint32_t kBase = 1'000'000'000;
constexpr int kBaseDigits = 9;

using Magnitude = std::vector<uint32_t>;

void Trim(Magnitude& m) {
  while (!m.empty() && m.back() == 0) m.pop_back();
}

// More limbs means larger only because both sides are trimmed.
int Compare(const Magnitude& a, const Magnitude& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void Add(Magnitude& a, const Magnitude& b) {
  // One limb more than the longer operand leaves room for the last carry; Trim drops it if unused.
  a.resize(std::max(a.size(), b.size()) + 1, 0);
  uint32_t carry = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint64_t sum = uint64_t{a[i]} + (i < b.size() ? b[i] : 0) + carry;
    a[i] = static_cast<uint32_t>(sum % kBase);
    carry = static_cast<uint32_t>(sum / kBase);
  }
  Trim(a);
}

// a -= b, where a >= b.
void Subtract(Magnitude& a, const Magnitude& b) {
  int64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int64_t difference = int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
    borrow = difference < 0 ? 1 : 0;
    // A limb of 0 less 1 becomes 999999999 and borrows 1 from the next.
    if (difference < 0) difference += kBase;
    a[i] = static_cast<uint32_t>(difference);
  }
  Trim(a);
}

}  // namespace

Cents Cents::OfAmount(double value) {
  std::string text;
  AppendAmount(text, value);
  return FromAmountText(text);
}

Cents Cents::FromAmountText(std::string_view text) {
  Cents result;
  if (!text.empty() && text.front() == '-') {
    result.negative_ = true;
    text.remove_prefix(1);
  }
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Cuts nine digits at a time from the right: "12345678901.50" gives limbs 567890150 and 1234.
  for (size_t end = digits.size(); end > 0;) {
    const size_t begin = end > kBaseDigits ? end - kBaseDigits : 0;
    result.magnitude_.push_back(
        static_cast<uint32_t>(std::stoul(digits.substr(begin, end - begin))));
    end = begin;
  }
  Trim(result.magnitude_);
  if (result.IsZero()) result.negative_ = false;
  return result;
}

std::string Cents::ToAmountText() const {
  std::string digits = magnitude_.empty() ? "0" : std::to_string(magnitude_.back());
  // Limbs below the top one keep their leading zeros: 5 and then 1 read "1000000005".
  for (size_t i = magnitude_.size() - (magnitude_.empty() ? 0 : 1); i-- > 0;) {
    char limb[kBaseDigits];
    uint32_t value = magnitude_[i];
    for (int k = kBaseDigits; k-- > 0; value /= 10) limb[k] = static_cast<char>('0' + value % 10);
    digits.append(limb, kBaseDigits);
  }
  // Five cents become "005" and so "0.05".
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  const size_t whole = digits.size() - 2;
  std::string text = negative_ ? "-" : "";
  text.append(digits, 0, whole);
  text += '.';
  text.append(digits, whole, 2);
  return text;
}

Cents Cents::operator-() const {
  Cents result = *this;
  if (!result.IsZero()) result.negative_ = !negative_;
  return result;
}

Cents& Cents::operator+=(const Cents& other) {
  if (negative_ == other.negative_) {
    Add(magnitude_, other.magnitude_);
  } else if (Compare(magnitude_, other.magnitude_) >= 0) {
    Subtract(magnitude_, other.magnitude_);
  } else {
    // Subtract needs the larger magnitude on the left, so the result takes the sign of other: 3.00
    // plus -5.00 gives -2.00.
    Magnitude larger = other.magnitude_;
    Subtract(larger, magnitude_);
    magnitude_ = std::move(larger);
    negative_ = other.negative_;
  }
  if (IsZero()) negative_ = false;
  return *this;
}

}  // namespace kavel
