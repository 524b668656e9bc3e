#include "entry/date_input.h"

#include "core/record_fields.h"

namespace kavel {
namespace {

constexpr size_t kDateLength = 8;

bool IsSeparator(int key) { return key == '-' || key == '/' || key == ' '; }

// A separator closes the month or the day: a lone digit gets its leading zero first.
void AppendSeparator(std::string& text) {
  const size_t length = text.size();
  if (length != 1 && length != 2 && length != 4 && length != 5) return;
  if (length == 1 || length == 4) text.insert(length - 1, 1, '0');
  text += '/';
}

void RedrawField(Console& console, const std::string& text) {
  console.MoveCursor(record_fields::kDateColumn, record_fields::kRow);
  console.WriteText("........");
  console.MoveCursor(record_fields::kDateColumn, record_fields::kRow);
  console.WriteText(text);
}

}  // namespace

std::optional<std::string> EnterDate(Console& console, EscapeInDate escape) {
  std::string text;
  int key = 0;
  do {
    key = console.GetKey();
    if (key == key_code::kEscape && escape == EscapeInDate::kAbandons) return std::nullopt;
    if (key == key_code::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (key >= '0' && key <= '9') {
      if (text.size() < kDateLength) text += static_cast<char>(key);
    } else if (IsSeparator(key)) {
      AppendSeparator(text);
    }
    RedrawField(console, text);
  } while (key != key_code::kEnter);
  return text;
}

std::optional<std::string> EnterEntryDate(Console& console, const std::string& whenEmpty,
                                          EscapeInDate escape) {
  std::string date;
  do {
    console.MoveCursor(record_fields::kDateColumn, record_fields::kRow);
    const std::optional<std::string> typed = EnterDate(console, escape);
    if (!typed) return std::nullopt;
    date = *typed;
  } while (!IsValidDate(date) && !date.empty());
  if (date.empty()) {
    date = whenEmpty;
    console.MoveCursor(record_fields::kDateColumn, record_fields::kRow);
    console.WriteText(date);
  }
  return date;
}

}  // namespace kavel
