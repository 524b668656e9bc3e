#pragma once

#include <string_view>

namespace kavel {

/// True when `search` occurs in `memo`, the letters a-z and A-Z compared regardless of case
/// and every other byte exactly. An empty search text has no first character to match and
/// is found nowhere.
bool MemoContains(std::string_view search, std::string_view memo);

}  // namespace kavel
