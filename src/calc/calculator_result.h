#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavel {

/// The value rounded to whole cents, halves away from zero, decided on the exact value (not on a
/// rounded product). Nothing when the cents do not fit a signed 32-bit integer or the value is
/// infinite or NaN (a division by zero, an overflow).
std::optional<int32_t> RoundToCents(double value);

/// The value as the calculator shows it: rounded to cents, fixed-point with two decimals, no
/// leading blanks, a minus sign for negatives and never "-0.00"; "Error" when RoundToCents gives
/// nothing.
std::string FormatCalculatorResult(double value);

/// Evaluates a typed line (without the end marker, which this appends) from a result of 0, and
/// gives the text the calculator shows after " = ".
std::string CalculatorResultText(std::string_view typedText);

}  // namespace kavel
