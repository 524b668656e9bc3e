#pragma once

#include <cstdint>
#include <string_view>

namespace kavel {

/// True when date text `a` is earlier than `b`: by year, then month, then day, each the number
/// of its two characters of "MM/DD/YY" (a piece that is not a number counts as 0). A year is
/// read as FullYear gives it, so 12/31/99 comes before 01/01/00; a year that is not a number,
/// or a negative one, comes before every real year.
bool DateBefore(std::string_view a, std::string_view b);

/// A number that orders date texts as DateBefore does: DateOrder(a) < DateOrder(b) exactly
/// when DateBefore(a, b).
int64_t DateOrder(std::string_view date);

}  // namespace kavel
