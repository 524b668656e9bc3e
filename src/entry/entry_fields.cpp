#include "entry/entry_fields.h"

#include "console/answer_key.h"
#include "core/amount_text.h"
#include "core/record_fields.h"
#include "core/screen_ops.h"

namespace kavel {

using namespace record_fields;

namespace {

// Line input at `column` of the entry line over the field that has `dots` in the template and
// ends at `lastColumn`, showing what `complete` offers, when given, after the cursor. A field
// typed over the template's dots (A's) can be left with Esc.
std::optional<std::string> ReadField(Console& console, int column, int dots, int lastColumn,
                                     int maxLength, Untyped untyped,
                                     const Console::LineCompletion* complete = nullptr) {
  console.MoveCursor(column, kRow);
  const bool overDots = untyped == Untyped::kTemplateDots;
  const int width = overDots ? dots : lastColumn - column + 1;
  const uint8_t fill = overDots ? '.' : ' ';
  if (complete) {
    return console.InputFieldWithCompletion(maxLength, width, fill, *complete, color::kDarkGrey,
                                            overDots);
  }
  if (overDots) return console.InputFieldUnlessEscape(maxLength, width, fill);
  return console.InputField(maxLength, width, fill);
}

// Writes `text` alone on the prompt line in yellow; the field goes on in `fieldAttr`.
void SayOnPromptLine(Console& console, std::string_view text, uint8_t fieldAttr) {
  console.SetTextColor(color::kYellow);
  console.MoveCursor(kPromptColumn, kPromptRow);
  console.WriteText(std::string(kPromptWidth, ' '));
  WritePrompt(console, text);
  const Cell field{' ', fieldAttr};
  console.SetTextColor(field.Foreground() + (field.Blinks() ? color::kBlink : 0));
  console.SetTextBackground(field.Background());
}

}  // namespace

std::optional<IntegerParse> ReadCheckNumber(Console& console, Untyped untyped) {
  const std::optional<std::string> typed =
      ReadField(console, kNumberColumn, kNumberDots, kNumberEnd, kLongInputLength, untyped);
  if (!typed) return std::nullopt;
  return ParseInteger(*typed);
}

std::optional<std::string> ReadAmountText(Console& console, int column, Untyped untyped,
                                          std::string_view prompt) {
  const int dots = kAmountDots - (column - kAmountColumn);
  const uint8_t fieldAttr = console.TextAttr();
  bool said = false;
  for (;;) {
    const std::optional<std::string> typed =
        ReadField(console, column, dots, kAmountEnd, kLongInputLength, untyped);
    if (!typed) return std::nullopt;
    std::string amount = *typed;
    CleanAmountText(amount);
    if (amount.empty() || ParseAmount(amount).errorPosition == 0) {
      if (said) SayOnPromptLine(console, prompt, fieldAttr);
      return amount;
    }
    SayOnPromptLine(console, NotAnAmountMessage(*typed), fieldAttr);
    said = true;
  }
}

std::optional<std::string> ReadMemo(Console& console, Untyped untyped,
                                    const Console::LineCompletion& complete) {
  return ReadField(console, kMemoColumn, kMemoLength, kMemoEnd, kMemoLength, untyped, &complete);
}

int ReadVerifiedKey(Console& console) {
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  return ReadAnswerKey(console);
}

}  // namespace kavel
