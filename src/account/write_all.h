#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace kavel {

/// Writes all of `data` to `fd` (a pipe, say), at `offset` when given, else at the file
/// position; short writes are continued and interrupted ones retried. False, with errno set,
/// on a failure, a write that takes nothing included (ENOSPC). Files of the account layer are
/// written through their file system by WriteAllAt, which is the same loop.
bool WriteAll(int fd, std::string_view data, std::optional<off_t> offset = std::nullopt);

}  // namespace kavel
