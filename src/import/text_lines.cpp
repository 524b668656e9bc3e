/*
 * Cuts a text into lines that are views into the caller's bytes, which must outlive them;
 * TextLines simply runs the cursor to its end.
 */
#include "import/text_lines.h"

namespace kavel {

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

TextLineCursor::TextLineCursor(std::string_view bytes) : bytes_(WithoutByteOrderMark(bytes)) {}

bool TextLineCursor::Next(std::string_view& line) {
  if (at_ >= bytes_.size()) return false;
  size_t end = bytes_.find_first_of("\r\n", at_);
  if (end == std::string_view::npos) end = bytes_.size();
  line = bytes_.substr(at_, end - at_);
  // CR LF is skipped as one line end, while "\n\n" still yields an empty line between.
  at_ = end + (end + 1 < bytes_.size() && bytes_[end] == '\r' && bytes_[end + 1] == '\n' ? 2 : 1);
  return true;
}

std::vector<std::string_view> TextLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  TextLineCursor cursor(bytes);
  for (std::string_view line; cursor.Next(line);) lines.push_back(line);
  return lines;
}

}  // namespace kavel
