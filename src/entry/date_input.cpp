/*
 * Reads a date into the entry line's date field one key at a time. EnterDate gathers the text and
 * redraws the field after each key, and EnterEntryDate repeats it until the text is valid or
 * empty, each round starting again from an empty text.
 */
#include "entry/date_input.h"

#include "core/date_field.h"
#include "core/record_fields.h"

namespace kavel {
namespace {

void RedrawField(Console& console, const std::string& text) {
  RedrawDateField(console, record_fields::kDateColumn, record_fields::kRow, text);
}

}  // namespace

std::optional<std::string> EnterDate(Console& console, EscapeInDate escape) {
  std::string text;
  int key = 0;
  do {
    key = console.GetKey();
    // Tested before the key reaches the text, so the caller gets nothing rather than a half-typed
    // date.
    if (key == key_code::kEscape && escape == EscapeInDate::kAbandons) return std::nullopt;
    TypeIntoDateField(text, key);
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
  // The substitute is shown and returned as given, without passing IsValidDate.
  if (date.empty()) {
    date = whenEmpty;
    console.MoveCursor(record_fields::kDateColumn, record_fields::kRow);
    console.WriteText(date);
  }
  return date;
}

}  // namespace kavel
