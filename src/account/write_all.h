#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace kavel {

/// Writes all of `data` to `fd`, at `offset` when given, else at the file position; short
/// writes are continued and interrupted ones retried. False, with errno set, on a failure.
bool WriteAll(int fd, std::string_view data, std::optional<off_t> offset = std::nullopt);

}  // namespace kavel
