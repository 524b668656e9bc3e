#pragma once

#include <cstdint>
#include <string_view>

namespace kavel {

/// True when date text `a` is earlier than `b`: by year, then month, then day, each the number
/// of its two characters of "MM/DD/YY" (a piece that is not a number counts as 0). Years are
/// the two-digit numbers, so 00 comes before 99.
bool DateBefore(std::string_view a, std::string_view b);

/// A number that orders date texts as DateBefore does: DateOrder(a) < DateOrder(b) exactly
/// when DateBefore(a, b).
int64_t DateOrder(std::string_view date);

}  // namespace kavel
