#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <string>
#include <string_view>
#include <vector>

namespace kavel {

/// What the account layer asks of a file or a name: which file it is, its size and mode.
struct FileStatus {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;
};

/// Every call the account layer makes to the file system, so tests can put a twin in its
/// place: one in memory that can fail any call or cut the power. Each call behaves as the
/// system call of the same purpose: on a failure it returns -1 with errno set.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// open(2) with `flags` (O_RDWR, O_CREAT | O_EXCL, O_NOFOLLOW, ...); a descriptor or -1.
  virtual int Open(const std::string& path, int flags, mode_t mode = 0) = 0;
  virtual void Close(int fd) = 0;
  /// pread(2): the bytes read (0 at the end of the file).
  virtual ssize_t ReadAt(int fd, void* data, size_t size, off_t offset) = 0;
  /// pwritev(2): the bytes written, which may be fewer than asked.
  virtual ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) = 0;
  virtual int Truncate(int fd, off_t size) = 0;
  /// fsync(2): content and size are durable.
  virtual int Sync(int fd) = 0;
  /// fdatasync(2): content and size are durable.
  virtual int SyncData(int fd) = 0;
  /// flock(2) exclusive and without waiting: EWOULDBLOCK when another descriptor holds it.
  virtual int Lock(int fd) = 0;
  virtual int Status(int fd, FileStatus& status) = 0;
  virtual int PathStatus(const std::string& path, FileStatus& status) = 0;
  /// access(2) for writing.
  virtual int MayWrite(const std::string& path) = 0;
  virtual int ChangeMode(int fd, mode_t mode) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  /// renameat2(2) with RENAME_NOREPLACE: EEXIST when `to` is taken; EINVAL, ENOSYS or
  /// ENOTSUP where the file system cannot.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual int Link(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;
  /// Makes the directory's entries durable. A directory that cannot be opened, or a file
  /// system that cannot sync one, is left as it is (0); -1 only when the sync itself failed.
  virtual int SyncDirectory(const std::string& directory) = 0;
  /// The names in a directory, "." and ".." left out; none when it cannot be read.
  virtual std::vector<std::string> ListDirectory(const std::string& directory) = 0;
};

/// The file system of the machine: the program's one, stateless.
FileSystem& SystemFileSystem();

/// Writes all of `data` at `offset` through `files`, as WriteAll does (write_all.cpp): short
/// writes continued, interrupted ones retried, one that takes nothing a failure (ENOSPC).
/// False, with errno set, on a failure.
bool WriteAllAt(FileSystem& files, int fd, std::string_view data, off_t offset);

}  // namespace kavel
