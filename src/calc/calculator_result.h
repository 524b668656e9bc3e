#pragma once

#include <string>
#include <string_view>

namespace kavel {

/// The value as the calculator shows it: rounded to whole cents on its exact value, halves away
/// from zero, with all its digits, fixed-point with two decimals, no leading blanks, a minus sign
/// for negatives and never "-0.00" (as the balance writes amounts); "Error" when there is no
/// finite value (a division by zero, an overflow beyond a double).
std::string FormatCalculatorResult(double value);

/// Evaluates a typed line (without the end marker, which this appends) from a result of 0, and
/// gives the text the calculator shows after " = ".
std::string CalculatorResultText(std::string_view typedText);

}  // namespace kavel
