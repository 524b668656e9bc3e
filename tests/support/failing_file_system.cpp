#include "support/failing_file_system.h"

#include <cerrno>

namespace kavel::testing {

bool FailingFileSystem::Fails(FileCall call, const std::string& path) {
  const int error = decide_(call, path);
  if (error == 0) return false;
  errno = error;
  return true;
}

bool FailingFileSystem::Fails(FileCall call, int fd) {
  const auto found = paths_.find(fd);
  return Fails(call, found == paths_.end() ? std::string() : found->second);
}

int FailingFileSystem::Open(const std::string& path, int flags, mode_t mode) {
  if (Fails(FileCall::kOpen, path)) return -1;
  const int fd = inner_.Open(path, flags, mode);
  if (fd >= 0) paths_[fd] = path;
  return fd;
}

void FailingFileSystem::Close(int fd) {
  paths_.erase(fd);
  inner_.Close(fd);
}

ssize_t FailingFileSystem::ReadAt(int fd, void* data, size_t size, off_t offset) {
  return Fails(FileCall::kRead, fd) ? -1 : inner_.ReadAt(fd, data, size, offset);
}

ssize_t FailingFileSystem::WriteAt(int fd, const iovec* parts, int count, off_t offset) {
  return Fails(FileCall::kWrite, fd) ? -1 : inner_.WriteAt(fd, parts, count, offset);
}

int FailingFileSystem::Truncate(int fd, off_t size) {
  return Fails(FileCall::kTruncate, fd) ? -1 : inner_.Truncate(fd, size);
}

int FailingFileSystem::Sync(int fd) { return Fails(FileCall::kSync, fd) ? -1 : inner_.Sync(fd); }

int FailingFileSystem::SyncData(int fd) {
  return Fails(FileCall::kSyncData, fd) ? -1 : inner_.SyncData(fd);
}

int FailingFileSystem::Lock(int fd) { return Fails(FileCall::kLock, fd) ? -1 : inner_.Lock(fd); }

int FailingFileSystem::Status(int fd, FileStatus& status) {
  return Fails(FileCall::kStatus, fd) ? -1 : inner_.Status(fd, status);
}

int FailingFileSystem::PathStatus(const std::string& path, FileStatus& status) {
  return Fails(FileCall::kPathStatus, path) ? -1 : inner_.PathStatus(path, status);
}

int FailingFileSystem::MayWrite(const std::string& path) {
  return Fails(FileCall::kMayWrite, path) ? -1 : inner_.MayWrite(path);
}

int FailingFileSystem::ChangeMode(int fd, mode_t mode) {
  return Fails(FileCall::kChangeMode, fd) ? -1 : inner_.ChangeMode(fd, mode);
}

int FailingFileSystem::Rename(const std::string& from, const std::string& to) {
  return Fails(FileCall::kRename, to) ? -1 : inner_.Rename(from, to);
}

int FailingFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  return Fails(FileCall::kRenameNoReplace, to) ? -1 : inner_.RenameNoReplace(from, to);
}

int FailingFileSystem::Link(const std::string& from, const std::string& to) {
  return Fails(FileCall::kLink, to) ? -1 : inner_.Link(from, to);
}

int FailingFileSystem::Unlink(const std::string& path) {
  return Fails(FileCall::kUnlink, path) ? -1 : inner_.Unlink(path);
}

int FailingFileSystem::SyncDirectory(const std::string& directory) {
  return Fails(FileCall::kSyncDirectory, directory) ? -1 : inner_.SyncDirectory(directory);
}

std::vector<std::string> FailingFileSystem::ListDirectory(const std::string& directory) {
  if (Fails(FileCall::kListDirectory, directory)) return {};
  return inner_.ListDirectory(directory);
}

}  // namespace kavel::testing
