#pragma once

namespace kavel {

/// The line the program leaves behind when it ends with X.
inline constexpr const char* kSignOffLine = "KAVEL TRACKER v3.1";

}  // namespace kavel
