/*
 * Reads a regular file into memory piece by piece, holding it to the size limit both by its
 * reported size and again as the bytes arrive.
 */
#include "account/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "account/descriptor.h"

namespace kavel {

WholeFile ReadWholeFile(FileSystem& files, const std::string& path, size_t maxBytes) {
  using Problem = WholeFile::Problem;
  WholeFile file;
  const Descriptor descriptor =
      Descriptor::Open(files, path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (!descriptor.IsOpen()) return {Problem::kSystem, errno, ""};
  const int fd = descriptor.Get();
  FileStatus status;
  if (files.Status(fd, status) != 0) {
    file = {Problem::kSystem, errno, ""};
  } else if (!S_ISREG(status.mode)) {
    file.problem = Problem::kNotRegular;
  } else if (static_cast<unsigned long long>(status.size) > maxBytes) {
    file.problem = Problem::kTooLarge;
  } else {
    char buffer[65536];
    for (;;) {
      // The offset is the number of bytes gathered so far, so after a short or interrupted read
      // the next one goes on from the right place.
      const ssize_t n =
          files.ReadAt(fd, buffer, sizeof buffer, static_cast<off_t>(file.bytes.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Replacing the whole struct also drops the bytes gathered so far, so a failed read never
        // hands back part of a file.
        file = {Problem::kSystem, errno, ""};
        break;
      }
      if (n == 0) break;
      file.bytes.append(buffer, static_cast<size_t>(n));
      // The file may grow while it is read.
      if (file.bytes.size() > maxBytes) {
        file = {Problem::kTooLarge, 0, ""};
        break;
      }
    }
  }
  return file;
}

}  // namespace kavel
