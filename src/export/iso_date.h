#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel {

/// A stored date "MM/DD/YY" as ISO 8601 "YYYY-MM-DD", or nothing when the text is not a
/// calendar date in that form. Two-digit years 69 to 99 are 1969 to 1999, 00 to 68 are 2000
/// to 2068, as POSIX strptime reads "%y".
std::optional<std::string> IsoDate(std::string_view storedDate);

}  // namespace kavel
