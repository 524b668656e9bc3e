#include "account/real48.h"

#include <cmath>

namespace kavel {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
constexpr uint64_t kFractionMask = kHiddenBit - 1;

}  // namespace

Real48 Real48::FromParts(bool negative, uint8_t exponent, uint64_t fraction) {
  // A zero built here has all six bytes 0 and no sign, so the bytewise operator== finds such zeros
  // equal.
  if (exponent == 0) return Real48();
  fraction &= kFractionMask;
  Bytes bytes{};
  bytes[0] = exponent;
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
  }
  // The fraction fills only the low seven bits of byte 5, because the mask removed the leading 1;
  // bit 7 is free for the sign.
  if (negative) bytes[5] |= 0x80;
  return Real48(bytes);
}

std::optional<Real48> Real48::FromSignificand(bool negative, int binaryExponent,
                                              uint64_t significand) {
  // 1.0 has binaryExponent 0 and is stored as 129; the range that fits is -128 (stored as 1) to
  // 126 (stored as 255).
  const int exponent = binaryExponent + kExponentBias;
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return Real48();
  return FromParts(negative, static_cast<uint8_t>(exponent), significand);
}

std::optional<Real48> Real48::FromDouble(double value) {
  if (std::isnan(value) || std::isinf(value)) return std::nullopt;
  if (value == 0) return Real48();
  const bool negative = std::signbit(value);
  int exp = 0;
  const double mantissa = std::frexp(std::fabs(value), &exp);  // in [0.5, 1)
  // All 53 bits of the double's significand as an integer in [2^52, 2^53).
  uint64_t bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  // 53 - 40 = 13 bits are dropped, so half a unit is 4096; a rest of exactly 4096 rounds up only
  // an odd significand.
  constexpr int kDropped = 53 - (kFractionBits + 1);
  constexpr uint64_t kHalf = uint64_t{1} << (kDropped - 1);
  const uint64_t rest = bits & ((uint64_t{1} << kDropped) - 1);
  uint64_t significand = bits >> kDropped;
  if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) ++significand;
  // frexp scales to [0.5, 1) but the format to [1, 2): 1.0 comes back as 0.5 * 2^1, so exp 1
  // becomes 0.
  int binaryExponent = exp - 1;
  if (significand == kHiddenBit << 1) {  // the rounding carried out of the fraction
    significand = kHiddenBit;
    ++binaryExponent;
  }
  return FromSignificand(negative, binaryExponent, significand);
}

double Real48::ToDouble() const {
  if (bytes_[0] == 0) return 0.0;
  uint64_t fraction = bytes_[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes_[i];
  const double magnitude =
      std::ldexp(static_cast<double>(kHiddenBit | fraction), bytes_[0] - kExponentBias - 39);
  return (bytes_[5] & 0x80) != 0 ? -magnitude : magnitude;
}

}  // namespace kavel
