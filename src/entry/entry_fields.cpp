#include "entry/entry_fields.h"

#include "console/answer_key.h"
#include "core/amount_text.h"
#include "core/record_fields.h"
#include "core/screen_ops.h"

namespace kavel {

using namespace record_fields;

IntegerParse ReadCheckNumber(Console& console) {
  console.MoveCursor(kNumberColumn, kRow);
  return ParseInteger(console.InputLine(kLongInputLength));
}

std::string ReadAmountText(Console& console, int column) {
  console.MoveCursor(column, kRow);
  std::string amount = console.InputLine(kLongInputLength);
  CleanAmountText(amount);
  return amount;
}

std::string ReadMemo(Console& console) {
  console.MoveCursor(kMemoColumn, kRow);
  return console.InputLine(kMemoLength);
}

int ReadVerifiedKey(Console& console) {
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  return ReadAnswerKey(console);
}

}  // namespace kavel
