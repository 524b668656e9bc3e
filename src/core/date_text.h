#pragma once

#include <string_view>

namespace kavel {

/// True when `date` has the date form: 8 characters with "/" as the 3rd and 6th.
bool IsValidDate(std::string_view date);

}  // namespace kavel
