/*
 * Carries the account layer's file calls to the operating system through one stateless object that
 * the whole program shares. Most methods hand paths and descriptors straight to a system call and
 * return its -1 with errno still set, so a caller must read errno before it calls anything else.
 * Those that go through Retried repeat a call cut short by a signal. Syncing and listing a
 * directory differ: a directory that cannot be opened gives success or an empty list.
 */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "account/file_system.h"

namespace kavel {
namespace {

FileStatus StatusOf(const struct stat& st) {
  return {.device = st.st_dev, .inode = st.st_ino, .size = st.st_size, .mode = st.st_mode};
}

// Calls interrupted by a signal are made again.
template <typename Call>
auto Retried(Call call) {
  for (;;) {
    const auto result = call();
    // errno counts only after a negative result, as a successful call may leave an old EINTR
    // there. Other errors, such as flock's EWOULDBLOCK for a held lock, return at once.
    if (result >= 0 || errno != EINTR) return result;
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  int Open(const std::string& path, int flags, mode_t mode) override {
    // Close-on-exec is added to the caller's flags, so a program started by exec cannot inherit
    // the descriptor and keep its lock alive.
    return Retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
  }
  void Close(int fd) override { ::close(fd); }
  ssize_t ReadAt(int fd, void* data, size_t size, off_t offset) override {
    return Retried([&] { return ::pread(fd, data, size, offset); });
  }
  ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) override {
    return Retried([&] { return ::pwritev(fd, parts, count, offset); });
  }
  int Truncate(int fd, off_t size) override {
    return Retried([&] { return ::ftruncate(fd, size); });
  }
  int Sync(int fd) override { return ::fsync(fd); }
  int SyncData(int fd) override { return ::fdatasync(fd); }
  int Lock(int fd) override {
    return Retried([&] { return ::flock(fd, LOCK_EX | LOCK_NB); });
  }
  int Status(int fd, FileStatus& status) override {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    status = StatusOf(st);
    return 0;
  }
  int PathStatus(const std::string& path, FileStatus& status) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    status = StatusOf(st);
    return 0;
  }
  int MayWrite(const std::string& path) override { return ::access(path.c_str(), W_OK); }
  int ChangeMode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  }
  int Link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str());
  }
  int Unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int SyncDirectory(const std::string& directory) override {
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    // EINVAL and EROFS count as synced, because the file system cannot do it here; another error,
    // such as EIO, gives -1.
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == EROFS;
    // Kept across close, which may overwrite the errno the caller reports.
    const int error = errno;
    ::close(dir);
    errno = error;
    return synced ? 0 : -1;
  }
  std::vector<std::string> ListDirectory(const std::string& directory) override {
    std::vector<std::string> names;
    // Closes the stream on every way out, even when push_back throws; closedir is not called for a
    // null stream.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
    if (!dir) return names;
    while (const dirent* item = ::readdir(dir.get())) {
      const std::string name = item->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    return names;
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  // Holds no state: one for the whole program, as a constant would be.
  static PosixFileSystem system;
  return system;
}

}  // namespace kavel
