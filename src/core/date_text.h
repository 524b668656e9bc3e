#pragma once

#include <string_view>

namespace kavel {

/// True when `date` has the date form: 8 characters with "/" as the 3rd and 6th.
bool IsValidDate(std::string_view date);

/// The year that the two-digit year of a stored date (0 to 99) stands for, as every reader
/// takes it: 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068.
int FullYear(int twoDigitYear);

}  // namespace kavel
