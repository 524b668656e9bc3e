#include "account/write_all.h"

#include <unistd.h>

#include <cerrno>

#include "account/file_system.h"

namespace kavel {
namespace {

// The one loop: short writes are continued, interrupted ones retried, and a write that takes
// nothing (a full disk may say so by writing 0 bytes) fails instead of being tried for ever.
template <typename WriteSome>
bool WriteEverything(std::string_view data, WriteSome&& writeSome) {
  while (!data.empty()) {
    const ssize_t n = writeSome(data);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view data, std::optional<off_t> offset) {
  return WriteEverything(data, [&](std::string_view rest) {
    const ssize_t n = offset ? ::pwrite(fd, rest.data(), rest.size(), *offset)
                             : ::write(fd, rest.data(), rest.size());
    if (n > 0 && offset) *offset += n;
    return n;
  });
}

bool WriteAllAt(FileSystem& files, int fd, std::string_view data, off_t offset) {
  return WriteEverything(data, [&](std::string_view rest) {
    const iovec part{const_cast<char*>(rest.data()), rest.size()};
    const ssize_t n = files.WriteAt(fd, &part, 1, offset);
    if (n > 0) offset += n;
    return n;
  });
}

}  // namespace kavel
