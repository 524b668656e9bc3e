// Arbitrary typed lines for the calculator: the evaluation must end, read nothing outside the
// text, and the shown result must be "Error" or a plain two-decimal number, never "-0.00".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/calculator_result.h"
#include "calc/expression_evaluator.h"

namespace {

// The evaluator takes at most 255 characters; the calculator's line is shorter still.
constexpr size_t kMaxTextLength = 255;

bool IsShownNumber(std::string_view text) {
  if (text == "Error") return true;
  if (text == "-0.00") return false;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.size() < 4 || text[text.size() - 3] != '.') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != text.size() - 3 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxTextLength) size = kMaxTextLength;
  const std::string typed(reinterpret_cast<const char*>(data), size);

  if (!IsShownNumber(kavel::CalculatorResultText(typed))) std::abort();

  // The same bytes without the end marker: the evaluator must stop at the end of the text.
  kavel::ExpressionEvaluator evaluator;
  evaluator.ExpressionText = typed;
  evaluator.ReadingPosition = 1;
  double result = 0;
  evaluator.EvaluateExpression(result);
  return 0;
}
