#include "sort/date_before.h"

#include <optional>

#include "console/ascii_case.h"
#include "core/date_text.h"
#include "core/parse_number.h"

namespace kavel {
namespace {

// The number of the two characters from 1-based position `first` on (fewer where the text is
// shorter), or nothing when they are not a number; two digits, by far the most common, are read
// straight.
std::optional<int> Piece(std::string_view date, size_t first) {
  if (date.size() < first) return std::nullopt;
  const std::string_view piece = date.substr(first - 1, 2);
  if (piece.size() == 2 && IsAsciiDigit(piece[0]) && IsAsciiDigit(piece[1])) {
    return (piece[0] - '0') * 10 + (piece[1] - '0');
  }
  const IntegerParse number = ParseInteger(piece);
  if (number.errorPosition != 0) return std::nullopt;
  return number.value;
}

// A year that is not a number counts as 0, and a negative one ("-1") as itself: both sort
// before every real date, the earliest of which is in 1969.
int Year(std::string_view date) {
  const std::optional<int> year = Piece(date, 7);
  if (!year) return 0;
  return *year < 0 ? *year : FullYear(*year);
}

}  // namespace

int64_t DateOrder(std::string_view date) {
  // Each piece is a signed 16-bit number: shifted to 0..65535 it fills 16 bits of its own.
  const auto bits = [](int piece) { return static_cast<int64_t>(piece + 32768); };
  return bits(Year(date)) << 32 | bits(Piece(date, 1).value_or(0)) << 16 |
         bits(Piece(date, 4).value_or(0));
}

bool DateBefore(std::string_view a, std::string_view b) { return DateOrder(a) < DateOrder(b); }

}  // namespace kavel
