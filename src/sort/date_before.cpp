#include "sort/date_before.h"

#include "console/ascii_case.h"
#include "core/parse_number.h"

namespace kavel {
namespace {

// The number of the two characters from 1-based position `first` on (fewer where the text is
// shorter); two digits, by far the most common, are read straight.
int Piece(std::string_view date, size_t first) {
  if (date.size() < first) return 0;
  const std::string_view piece = date.substr(first - 1, 2);
  if (piece.size() == 2 && IsAsciiDigit(piece[0]) && IsAsciiDigit(piece[1])) {
    return (piece[0] - '0') * 10 + (piece[1] - '0');
  }
  return ParseInteger(piece).value;
}

}  // namespace

int64_t DateOrder(std::string_view date) {
  // Each piece is a signed 16-bit number: shifted to 0..65535 it fills 16 bits of its own.
  const auto bits = [](int piece) { return static_cast<int64_t>(piece + 32768); };
  return bits(Piece(date, 7)) << 32 | bits(Piece(date, 1)) << 16 | bits(Piece(date, 4));
}

bool DateBefore(std::string_view a, std::string_view b) { return DateOrder(a) < DateOrder(b); }

}  // namespace kavel
