/*
 * Carries one buffer to a file through as many positioned writes as it takes, advancing data and
 * offset together after each.
 */
#include "account/file_system.h"

namespace kavel {

bool WriteAllAt(FileSystem& files, int fd, std::string_view data, off_t offset) {
  while (!data.empty()) {
    const iovec part{const_cast<char*>(data.data()), data.size()};
    const ssize_t n = files.WriteAt(fd, &part, 1, offset);
    if (n < 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return true;
}

}  // namespace kavel
