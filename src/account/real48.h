#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kavel {

/// The 6-byte binary real of every amount: byte 0 the exponent biased by 129 (0 means zero),
/// bytes 1-5 a 39-bit fraction, little-endian, with the sign in bit 7 of byte 5.
/// Value = (-1)^sign * 2^(e - 129) * (1 + f / 2^39).
class Real48 {
 public:
  using Bytes = std::array<uint8_t, 6>;

  constexpr Real48() = default;
  constexpr explicit Real48(const Bytes& bytes) : bytes_(bytes) {}

  /// The nearest Real48 to `value` (ties to even); zero for magnitudes that round below the
  /// smallest Real48; nothing when the magnitude is too large to store (or not a number).
  static std::optional<Real48> FromDouble(double value);

  /// The Real48 of (-1)^negative * significand * 2^(binaryExponent - 39), where `significand`
  /// is already rounded and has its leading 1 in bit 39; zero when the exponent is below the
  /// smallest Real48, nothing when it is above the largest.
  static std::optional<Real48> FromSignificand(bool negative, int binaryExponent,
                                               uint64_t significand);

  /// Exact: every Real48 is a double.
  double ToDouble() const;

  const Bytes& bytes() const { return bytes_; }
  bool IsZero() const { return bytes_[0] == 0; }

  bool operator==(const Real48&) const = default;

 private:
  static Real48 FromParts(bool negative, uint8_t exponent, uint64_t fraction);

  Bytes bytes_{};
};

}  // namespace kavel
