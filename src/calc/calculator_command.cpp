#include "calc/calculator_command.h"

#include <string>
#include <string_view>

#include "calc/calculator_result.h"
#include "console/answer_key.h"
#include "core/screen_ops.h"

namespace kavel {

namespace {

constexpr std::string_view kLegend = " KAVEL TRACKER CALCULATOR options:    +  -  *  /  (  )   ";
constexpr std::string_view kOutputLegend = "Output: nnn...n.nn";
constexpr std::string_view kPrompt = "Enter expression (CR=ABORT):  ";
// The legend covers the command menu in columns 2 to 58 of row 18.
static_assert(kLegend.size() == 57);
constexpr int kLegendRow = 18;
constexpr int kExpressionColumn = kPromptColumn + static_cast<int>(kPrompt.size());
static_assert(kExpressionColumn == 33);
constexpr int kMaxExpressionLength = 255;

}  // namespace

void CalculatorCommand(ProgramState& state) {
  Console& console = state.console;

  // The legend over the command menu and over the cursor-key legend.
  console.SetTextColor(color::kLightCyan);
  console.MoveCursor(2, kLegendRow);
  console.WriteText(kLegend);
  console.MoveCursor(61, kLegendRow);
  console.WriteText(kOutputLegend);

  console.SetTextColor(color::kYellow);
  WritePrompt(console, kPrompt);

  console.SetTextColor(color::kWhite);
  const std::string expressionText = console.InputLine(kMaxExpressionLength);
  if (expressionText.empty()) return;

  // The expression again, so that the result follows it on the prompt line. A long line and a
  // result of hundreds of digits run on below it: at most 126 + 3 + 313 characters from column
  // 33 of row 20 end before the screen's last cell, so the screen never scrolls.
  console.MoveCursor(kExpressionColumn, kPromptRow);
  console.WriteText(expressionText);
  console.WriteText(" = ");
  console.WriteText(CalculatorResultText(expressionText));

  // The key only ends the display; an extended key is read whole (Up's scan code 72 is an "H").
  ReadAnswerKey(console);
  console.SetTextColor(color::kYellow);
}

}  // namespace kavel
