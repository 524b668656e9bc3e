/*
 * Passes file calls through to another file system and returns its results as they are. Nothing
 * runs after the inner call, so the `errno` it leaves reaches the caller. A derived class
 * overrides the calls it wants to change and calls the version here to carry on inward, and
 * wrappers can be stacked this way.
 */
#pragma once

#include <string>
#include <vector>

#include "account/file_system.h"

namespace kavel::testing {

/// A file system that hands every call to `inner`: a twin that changes one call derives from
/// it and overrides that call alone.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  // The descriptor returned is the inner file system's own number, so it means the same at each
  // level of a stack of wrappers.
  int Open(const std::string& path, int flags, mode_t mode) override {
    return inner_.Open(path, flags, mode);
  }
  void Close(int fd) override { inner_.Close(fd); }
  ssize_t ReadAt(int fd, void* data, size_t size, off_t offset) override {
    return inner_.ReadAt(fd, data, size, offset);
  }
  ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) override {
    return inner_.WriteAt(fd, parts, count, offset);
  }
  int Truncate(int fd, off_t size) override { return inner_.Truncate(fd, size); }
  int Sync(int fd) override { return inner_.Sync(fd); }
  int SyncData(int fd) override { return inner_.SyncData(fd); }
  int Lock(int fd) override { return inner_.Lock(fd); }
  int Status(int fd, FileStatus& status) override { return inner_.Status(fd, status); }
  int PathStatus(const std::string& path, FileStatus& status) override {
    return inner_.PathStatus(path, status);
  }
  int MayWrite(const std::string& path) override { return inner_.MayWrite(path); }
  int ChangeMode(int fd, mode_t mode) override { return inner_.ChangeMode(fd, mode); }
  int Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  // Goes to the inner call of the same name, not through `Rename` here, so overriding `Rename`
  // alone leaves this call unchanged.
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return inner_.RenameNoReplace(from, to);
  }
  int Link(const std::string& from, const std::string& to) override {
    return inner_.Link(from, to);
  }
  int Unlink(const std::string& path) override { return inner_.Unlink(path); }
  int SyncDirectory(const std::string& directory) override {
    return inner_.SyncDirectory(directory);
  }
  std::vector<std::string> ListDirectory(const std::string& directory) override {
    return inner_.ListDirectory(directory);
  }

 private:
  // Held by reference and not owned: it must outlive this object.
  FileSystem& inner_;
};

}  // namespace kavel::testing
