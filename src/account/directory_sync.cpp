#include "account/directory_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace kavel {

void SyncCurrentDirectory() {
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace kavel
