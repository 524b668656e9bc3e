#include "core/record_fields.h"

#include <string>

#include "account/account_record.h"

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

void WriteNumberField(Console& console, int16_t number) {
  console.MoveCursor(kNumberColumn, kRow);
  console.WriteText(" ");
  console.WriteText(int64_t{number});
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

void WriteVerifiedField(Console& console, bool verified) {
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  console.WriteText(verified ? "YES" : "NO ");
}

}  // namespace kavel
