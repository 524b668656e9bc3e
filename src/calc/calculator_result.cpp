/*
 * Evaluates typed text with a new ExpressionEvaluator for each call and formats the result for
 * display.
 */
#include "calc/calculator_result.h"

#include <cmath>

#include "calc/expression_evaluator.h"
#include "console/number_format.h"

namespace kavel {

std::string FormatCalculatorResult(double value) {
  // Infinities and NaN become a word here and do not reach FormatAmount.
  if (!std::isfinite(value)) return "Error";
  return FormatAmount(value);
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
