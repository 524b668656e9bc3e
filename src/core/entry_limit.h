#pragma once

#include <cstdint>

namespace kavel {

/// The most entries an account holds: the entry count is a signed 16-bit number.
inline constexpr int16_t kMaxEntries = 32767;

}  // namespace kavel
