#include "core/row_text.h"

#include <algorithm>

namespace kavel {

void RowText::At(int column, std::string_view text) {
  PadTo(column);
  text_ += text;
}

void RowText::EndingAt(int lastColumn, std::string_view text) {
  PadTo(lastColumn - static_cast<int>(text.size()) + 1);
  text_ += text;
}

std::string RowText::Whole() const {
  const size_t width = static_cast<size_t>(last_ - first_ + 1);
  std::string whole = text_.substr(0, width);
  whole.resize(width, ' ');
  return whole;
}

void RowText::PadTo(int column) {
  const size_t at = static_cast<size_t>(std::max(column - first_, 0));
  // A field that would touch the one before it (a wide amount right-aligned against the date)
  // keeps a blank between them.
  if (text_.empty() || text_.size() < at) {
    text_.resize(at, ' ');
  } else {
    text_ += ' ';
  }
}

}  // namespace kavel
