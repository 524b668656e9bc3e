#include "calc/calculator_result.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "calc/expression_evaluator.h"

namespace kavel {

std::optional<int32_t> RoundToCents(double value) {
  // Well beyond the range the cents are not worked out, so the product below stays small.
  if (!std::isfinite(value) || std::fabs(value) > 1e10) return std::nullopt;
  const double magnitude = std::fabs(value);
  const double product = magnitude * 100;
  // The exact product is product + error: fma gives the rounding error of the multiplication.
  // Rounding `product` alone could turn 28.4999... into a half and round it the wrong way.
  const double error = std::fma(magnitude, 100, -product);
  double cents = std::floor(product);
  // product - cents is exact; round up when it and the error reach a half, halves going up.
  if ((product - cents) - 0.5 >= -error) cents += 1;
  const double limit = value < 0 ? -static_cast<double>(std::numeric_limits<int32_t>::min())
                                 : static_cast<double>(std::numeric_limits<int32_t>::max());
  if (cents > limit) return std::nullopt;
  const auto whole = static_cast<int64_t>(cents);
  return static_cast<int32_t>(value < 0 ? -whole : whole);
}

std::string FormatCalculatorResult(double value) {
  const std::optional<int32_t> cents = RoundToCents(value);
  if (!cents) return "Error";
  const int64_t all = *cents;
  const int64_t magnitude = all < 0 ? -all : all;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", all < 0 ? "-" : "",
                static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
  return text;
}

std::string CalculatorResultText(std::string_view typedText) {
  ExpressionEvaluator evaluator;
  evaluator.ExpressionText = std::string(typedText) + "$";
  evaluator.ReadingPosition = 1;
  double result = 0;
  evaluator.EvaluateExpression(result);
  return FormatCalculatorResult(result);
}

}  // namespace kavel
