/*
 * Turns screen cells into UTF-8 for reading as text: Text converts a span of cells through code
 * page 437, RowText asks it for a whole row, and ToString joins the trimmed rows.
 */
#include "console/screen_buffer.h"

#include "console/cp437.h"

namespace kavel {

std::string ScreenBuffer::Text(int firstColumn, int lastColumn, int row) const {
  std::string out;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    AppendUtf8(out, Cp437ToUnicode(At(column, row).ch));
  }
  return out;
}

std::string ScreenBuffer::RowText(int row) const { return Text(1, kScreenColumns, row); }

std::string ScreenBuffer::ToString() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = RowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace kavel
