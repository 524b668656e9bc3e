/*
 * Places single fields of an entry on rows 4 and 7 of the screen, at the columns fixed in
 * record_fields. The Write functions for row 7 put down just the value, so they rely on the caller
 * having blanked the line, as DisplayRecord does. The Rewrite functions go through WriteWhole and
 * also cover what stood there before. Apart from the cursor nothing is set here, so the caller
 * picks the colour first.
 */
#include "core/record_fields.h"

#include <string>

#include "account/account_record.h"
#include "console/number_format.h"

namespace kavel {

using namespace record_fields;

std::string_view KindWordOfCategory(std::string_view category) {
  if (category == kCategoryCheck) return "CHECK";
  if (category == kCategoryDeposit) return "DEPOSIT";
  if (category == kCategoryWithdrawal) return "WITHDRAWAL";
  return "";
}

std::string_view KindWordOfKey(int key) {
  switch (key) {
    case 'C':
      return "CHECK";
    case 'D':
      return "DEPOSIT";
    case 'W':
      return "WITHDRAWAL";
    default:
      return "";
  }
}

void BlankKindField(Console& console) {
  console.MoveCursor(kKindColumn, kFieldRow);
  console.WriteText(std::string(kKindWidth, ' '));
}

void WriteKindField(Console& console, std::string_view word) {
  BlankKindField(console);
  console.MoveCursor(kKindColumn, kFieldRow);
  console.WriteText(word);
}

void WriteCategoryField(Console& console, std::string_view category) {
  console.MoveCursor(kNumberColumn, kRow);
  console.WriteText(category);
}

void WriteAmountField(Console& console, double amount) {
  console.MoveCursor(kAmountColumn, kRow);
  console.WriteText("$");
  console.WriteAmount(amount);
}

void WriteMemoField(Console& console, std::string_view memo) {
  console.MoveCursor(kMemoColumn, kRow);
  console.WriteText(memo);
}

namespace {

// `text` from `column` of the entry line, then blanks up to `lastColumn`.
void WriteWhole(Console& console, int column, int lastColumn, std::string_view text) {
  console.MoveCursor(column, kRow);
  console.WriteText(text);
  // The number 123 arrives as " 123": 9 - 2 + 1 - 4 leaves 4 blanks. The size is cast to int
  // because a text wider than its field must give a negative rest; such a text is written uncut.
  const int rest = lastColumn - column + 1 - static_cast<int>(text.size());
  if (rest > 0) console.WriteText(std::string(rest, ' '));
}

}  // namespace

void RewriteNumberField(Console& console, int16_t number) {
  // The leading blank puts the first digit in column 3, where DisplayRecord puts it too.
  WriteWhole(console, kNumberColumn, kNumberEnd, " " + std::to_string(number));
}

void RewriteCategoryField(Console& console, std::string_view category) {
  WriteWhole(console, kNumberColumn, kNumberEnd, category);
}

void RewriteAmountField(Console& console, double amount) {
  WriteWhole(console, kAmountColumn, kAmountEnd, "$" + FormatAmount(amount));
}

void RewriteMemoField(Console& console, std::string_view memo) {
  WriteWhole(console, kMemoColumn, kMemoEnd, memo);
}

void WriteVerifiedField(Console& console, bool verified) {
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  // Both words fill three cells, so "NO " leaves no S of an earlier "YES".
  console.WriteText(verified ? "YES" : "NO ");
}

}  // namespace kavel
