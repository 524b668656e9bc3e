#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace kavel {

/// The longest text a date field holds: "mm/dd/yy".
inline constexpr size_t kDateFieldLength = 8;

/// One key typed into the text of a date field: a digit appends (up to 8 characters); "-",
/// "/" or a blank appends "/" only after 1, 2, 4 or 5 characters, first putting a "0" in front
/// of a lone digit of the month or day; Backspace removes the last character. Any other key
/// changes nothing.
void TypeIntoDateField(std::string& text, int key);

/// The date field at (column, row) in the current colour: its eight dots, then `text` over
/// them; the cursor is left behind the text.
void RedrawDateField(Console& console, int column, int row, std::string_view text);

}  // namespace kavel
