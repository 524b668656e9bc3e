#pragma once

#include <string_view>
#include <vector>

namespace kavel {

/// The lines of a text file without their line ends (LF, CR LF or CR), a byte-order mark at
/// the start left out. A last line without a line end counts; an empty file has none.
std::vector<std::string_view> TextLines(std::string_view bytes);

/// The same lines one at a time, so a long file's lines are never all held at once.
class TextLineCursor {
 public:
  explicit TextLineCursor(std::string_view bytes);
  /// The next line; false after the last.
  bool Next(std::string_view& line);

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

/// `bytes` without a UTF-8 byte-order mark at the start.
std::string_view WithoutByteOrderMark(std::string_view bytes);

}  // namespace kavel
