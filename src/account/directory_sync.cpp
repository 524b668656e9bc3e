/*
 * Syncs a directory through a read-only descriptor, counting EINVAL and EROFS as success.
 */
#include "account/directory_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kavel {

bool SyncDirectory(const std::string& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return true;
  const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == EROFS;
  const int error = errno;
  ::close(dir);
  // close may change errno, which callers read after a false result.
  errno = error;
  return synced;
}

}  // namespace kavel
