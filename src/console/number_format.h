#pragma once

#include <cstddef>
#include <string>

namespace kavel {

/// An amount as the console writes it: fixed-point with two decimals, rounded half away from
/// zero on the exact binary value, a minus sign for negatives. A value that rounds to zero is
/// "0.00", never "-0.00". This is the general path, right for every double.
std::string FormatAmount(double value);

/// Magnitudes below this (2^53, about 9.007e15) are formatted by whole cents.
inline constexpr double kCentsPathLimit = 9007199254740992.0;

/// Appends FormatAmount(value) to `out`, right-aligned in `width` (blanks on the left; longer
/// text is appended whole), by exact integer arithmetic on the value's bits: no allocation
/// beyond `out`'s own growth. False, with `out` untouched, for a magnitude of kCentsPathLimit
/// or more and for infinities and NaN.
bool AppendAmountInCents(std::string& out, double value, size_t width = 0);

/// Appends FormatAmount(value) to `out`, right-aligned in `width`: by whole cents where that
/// path takes the value, else by the general path.
void AppendAmount(std::string& out, double value, size_t width = 0);

}  // namespace kavel
