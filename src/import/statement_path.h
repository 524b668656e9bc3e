#pragma once

#include <string>
#include <string_view>

namespace kavel {

/// The file-system path of a statement name typed on the prompt line (code page 437): a name
/// in the current directory or a path, "\" separating directories as "/" does.
std::string StatementPath(std::string_view typed);

}  // namespace kavel
