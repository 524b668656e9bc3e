#include "account/directory_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace kavel {

void SyncDirectory(const std::string& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

void SyncCurrentDirectory() { SyncDirectory("."); }

}  // namespace kavel
