/*
 * Puts new contents in place by writing them beside the target and renaming. ReplaceListingFile
 * takes a TemporaryFile through Write, SyncAndClose and RenameTo in that order, so the bytes are
 * synced before the target's name points to them. The object owns the descriptor and the temporary
 * name, and its failing calls end in Stop.
 */
#include "reports/listing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "account/directory_sync.h"
#include "account/runtime_error.h"

namespace kavel {
namespace {

[[noreturn]] void Stop(int fallback, const std::string& what, const std::string& name) {
  // Copied first, because building the message below may change errno.
  const int error = errno;
  RunTimeStop(IoErrorFromErrno(error, fallback), what + " " + name + ": " + std::strerror(error));
}

// The temporary file; removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) Stop(io_error::kAccessDenied, "creating", name_);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view bytes) {
    // write may take only part of the bytes, so the loop drops what was taken and goes on with the
    // rest.
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Stop(io_error::kDiskWrite, "writing", name_);
      }
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  void SyncAndClose() {
    if (::fsync(fd_) != 0) Stop(io_error::kDiskWrite, "writing", name_);
    // The member is cleared before close, so the destructor never closes the same number a second
    // time, even when close fails.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Stop(io_error::kDiskWrite, "closing", name_);
  }

  void RenameTo(const std::string& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) {
      Stop(io_error::kAccessDenied, "replacing", target);
    }
    renamed_ = true;
  }

 private:
  std::string name_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

void ReplaceListingFile(const std::string& name, std::string_view bytes) {
  // The rename could replace a listing the user may not write; such a file is refused, as
  // opening it for writing would be.
  if (::access(name.c_str(), W_OK) != 0 && errno != ENOENT) {
    Stop(io_error::kAccessDenied, "replacing", name);
  }
  TemporaryFile temporary(name + ".tmp");
  temporary.Write(bytes);
  temporary.SyncAndClose();
  temporary.RenameTo(name);
  // The rename changes the directory, which needs its own sync for the new name to survive a
  // crash.
  SyncCurrentDirectory();
}

}  // namespace kavel
