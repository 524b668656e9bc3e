#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/forwarding_file_system.h"

namespace kavel::testing {

/// The calls of the file-system seam, as a test names the one to fail.
enum class FileCall {
  kOpen,
  kRead,
  kWrite,
  kTruncate,
  kSync,
  kSyncData,
  kLock,
  kStatus,
  kPathStatus,
  kMayWrite,
  kChangeMode,
  kRename,
  kRenameNoReplace,
  kLink,
  kUnlink,
  kSyncDirectory,
  kListDirectory,
};

/// A file system that asks `decide` before every call, with the call and the name it is on
/// (a descriptor's is the name it was opened under), and fails the call with the errno it
/// returns (0: the call goes on to the file system inside). Wrappers nest, and `decide` may
/// itself act on the file system inside, as another program would between two calls.
class FailingFileSystem : public ForwardingFileSystem {
 public:
  using Decide = std::function<int(FileCall call, const std::string& path)>;
  FailingFileSystem(FileSystem& inner, Decide decide)
      : ForwardingFileSystem(inner), decide_(std::move(decide)) {}

  int Open(const std::string& path, int flags, mode_t mode) override;
  void Close(int fd) override;
  ssize_t ReadAt(int fd, void* data, size_t size, off_t offset) override;
  ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) override;
  int Truncate(int fd, off_t size) override;
  int Sync(int fd) override;
  int SyncData(int fd) override;
  int Lock(int fd) override;
  int Status(int fd, FileStatus& status) override;
  int PathStatus(const std::string& path, FileStatus& status) override;
  int MayWrite(const std::string& path) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int Link(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int SyncDirectory(const std::string& directory) override;
  std::vector<std::string> ListDirectory(const std::string& directory) override;

 private:
  // True when `decide` fails the call; errno is then set.
  bool Fails(FileCall call, const std::string& path);
  bool Fails(FileCall call, int fd);

  Decide decide_;
  std::map<int, std::string> paths_;
};

}  // namespace kavel::testing
