/*
 * Puts a decision in front of the file calls it wraps, so that a test can make a chosen one fail.
 * An override asks `Fails` first. If the answer is a failure, it returns -1, or an empty list for
 * a directory listing, and the file system inside never sees the call; otherwise the call goes on
 * unchanged. Calls on a descriptor are judged by a name, so `Open` records it in `paths_`, and
 * `Close` drops it without asking for a decision.
 */
#include "support/failing_file_system.h"

#include <cerrno>

namespace kavel::testing {

// `errno` is set only after `decide_` has returned, so file calls made inside `decide_` cannot
// overwrite the error chosen.
bool FailingFileSystem::Fails(FileCall call, const std::string& path) {
  const int error = decide_(call, path);
  if (error == 0) return false;
  errno = error;
  return true;
}

// The name is the one given to `Open`, even after a rename: open "a", rename it to "b", and a sync
// is still judged as "a". A descriptor not opened through this wrapper is judged under an empty
// name.
bool FailingFileSystem::Fails(FileCall call, int fd) {
  const auto found = paths_.find(fd);
  return Fails(call, found == paths_.end() ? std::string() : found->second);
}

int FailingFileSystem::Open(const std::string& path, int flags, mode_t mode) {
  if (Fails(FileCall::kOpen, path)) return -1;
  const int fd = ForwardingFileSystem::Open(path, flags, mode);
  if (fd >= 0) paths_[fd] = path;
  return fd;
}

void FailingFileSystem::Close(int fd) {
  paths_.erase(fd);
  ForwardingFileSystem::Close(fd);
}

ssize_t FailingFileSystem::ReadAt(int fd, void* data, size_t size, off_t offset) {
  return Fails(FileCall::kRead, fd) ? -1 : ForwardingFileSystem::ReadAt(fd, data, size, offset);
}

ssize_t FailingFileSystem::WriteAt(int fd, const iovec* parts, int count, off_t offset) {
  return Fails(FileCall::kWrite, fd) ? -1 : ForwardingFileSystem::WriteAt(fd, parts, count, offset);
}

int FailingFileSystem::Truncate(int fd, off_t size) {
  return Fails(FileCall::kTruncate, fd) ? -1 : ForwardingFileSystem::Truncate(fd, size);
}

int FailingFileSystem::Sync(int fd) {
  return Fails(FileCall::kSync, fd) ? -1 : ForwardingFileSystem::Sync(fd);
}

int FailingFileSystem::SyncData(int fd) {
  return Fails(FileCall::kSyncData, fd) ? -1 : ForwardingFileSystem::SyncData(fd);
}

int FailingFileSystem::Lock(int fd) {
  return Fails(FileCall::kLock, fd) ? -1 : ForwardingFileSystem::Lock(fd);
}

int FailingFileSystem::Status(int fd, FileStatus& status) {
  return Fails(FileCall::kStatus, fd) ? -1 : ForwardingFileSystem::Status(fd, status);
}

int FailingFileSystem::PathStatus(const std::string& path, FileStatus& status) {
  return Fails(FileCall::kPathStatus, path) ? -1 : ForwardingFileSystem::PathStatus(path, status);
}

int FailingFileSystem::MayWrite(const std::string& path) {
  return Fails(FileCall::kMayWrite, path) ? -1 : ForwardingFileSystem::MayWrite(path);
}

int FailingFileSystem::ChangeMode(int fd, mode_t mode) {
  return Fails(FileCall::kChangeMode, fd) ? -1 : ForwardingFileSystem::ChangeMode(fd, mode);
}

// Judged by the new name, as are `RenameNoReplace` and `Link`; a decision that looks for the old
// name does not match here.
int FailingFileSystem::Rename(const std::string& from, const std::string& to) {
  return Fails(FileCall::kRename, to) ? -1 : ForwardingFileSystem::Rename(from, to);
}

int FailingFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  return Fails(FileCall::kRenameNoReplace, to) ? -1
                                               : ForwardingFileSystem::RenameNoReplace(from, to);
}

int FailingFileSystem::Link(const std::string& from, const std::string& to) {
  return Fails(FileCall::kLink, to) ? -1 : ForwardingFileSystem::Link(from, to);
}

int FailingFileSystem::Unlink(const std::string& path) {
  return Fails(FileCall::kUnlink, path) ? -1 : ForwardingFileSystem::Unlink(path);
}

int FailingFileSystem::SyncDirectory(const std::string& directory) {
  return Fails(FileCall::kSyncDirectory, directory)
             ? -1
             : ForwardingFileSystem::SyncDirectory(directory);
}

std::vector<std::string> FailingFileSystem::ListDirectory(const std::string& directory) {
  if (Fails(FileCall::kListDirectory, directory)) return {};
  return ForwardingFileSystem::ListDirectory(directory);
}

}  // namespace kavel::testing
