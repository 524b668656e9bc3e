#include "core/date_field.h"

#include "console/terminal.h"

namespace kavel {
namespace {

// A separator closes the month or the day: a lone digit gets its leading zero first.
void AppendSeparator(std::string& text) {
  const size_t length = text.size();
  if (length != 1 && length != 2 && length != 4 && length != 5) return;
  if (length == 1 || length == 4) text.insert(length - 1, 1, '0');
  text += '/';
}

}  // namespace

void TypeIntoDateField(std::string& text, int key) {
  if (key == key_code::kBackspace) {
    if (!text.empty()) text.pop_back();
  } else if (key >= '0' && key <= '9') {
    if (text.size() < kDateFieldLength) text += static_cast<char>(key);
  } else if (key == '-' || key == '/' || key == ' ') {
    AppendSeparator(text);
  }
}

void RedrawDateField(Console& console, int column, int row, std::string_view text) {
  console.MoveCursor(column, row);
  console.WriteText(std::string(kDateFieldLength, '.'));
  console.MoveCursor(column, row);
  console.WriteText(text);
}

}  // namespace kavel
