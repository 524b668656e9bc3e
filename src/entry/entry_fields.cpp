#include "entry/entry_fields.h"

#include "console/answer_key.h"
#include "core/amount_text.h"
#include "core/record_fields.h"
#include "core/screen_ops.h"

namespace kavel {

using namespace record_fields;

namespace {

// Line input at `column` of the entry line over the field that has `dots` in the template and
// ends at `lastColumn`.
std::string ReadField(Console& console, int column, int dots, int lastColumn, int maxLength,
                      Untyped untyped) {
  console.MoveCursor(column, kRow);
  if (untyped == Untyped::kTemplateDots) return console.InputField(maxLength, dots, '.');
  return console.InputField(maxLength, lastColumn - column + 1, ' ');
}

}  // namespace

IntegerParse ReadCheckNumber(Console& console, Untyped untyped) {
  return ParseInteger(
      ReadField(console, kNumberColumn, kNumberDots, kNumberEnd, kLongInputLength, untyped));
}

std::string ReadAmountText(Console& console, int column, Untyped untyped) {
  const int dots = kAmountDots - (column - kAmountColumn);
  std::string amount = ReadField(console, column, dots, kAmountEnd, kLongInputLength, untyped);
  CleanAmountText(amount);
  return amount;
}

std::string ReadMemo(Console& console, Untyped untyped, const Console::LineCompletion& complete) {
  console.MoveCursor(kMemoColumn, kRow);
  const int width = untyped == Untyped::kTemplateDots ? kMemoLength : kMemoEnd - kMemoColumn + 1;
  const uint8_t fill = untyped == Untyped::kTemplateDots ? '.' : ' ';
  return console.InputFieldWithCompletion(kMemoLength, width, fill, complete, color::kDarkGrey);
}

int ReadVerifiedKey(Console& console) {
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  return ReadAnswerKey(console);
}

}  // namespace kavel
