/*
 * Loops over write or pwrite, dropping from the view what each call took; empty data succeeds
 * without a system call.
 */
#include "account/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace kavel {

bool WriteAll(int fd, std::string_view data, std::optional<off_t> offset) {
  while (!data.empty()) {
    const ssize_t n = offset ? ::pwrite(fd, data.data(), data.size(), *offset)
                             : ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
    // pwrite does not move the file position, so the offset advances here.
    if (offset) *offset += n;
  }
  return true;
}

}  // namespace kavel
