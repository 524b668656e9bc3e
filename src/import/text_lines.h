#pragma once

#include <string_view>
#include <vector>

namespace kavel {

/// The lines of a text file without their line ends (LF, CR LF or CR), a byte-order mark at
/// the start left out. A last line without a line end counts; an empty file has none.
std::vector<std::string_view> TextLines(std::string_view bytes);

/// `bytes` without a UTF-8 byte-order mark at the start.
std::string_view WithoutByteOrderMark(std::string_view bytes);

}  // namespace kavel
