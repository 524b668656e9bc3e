#pragma once

#include <string>
#include <utility>

#include "account/file_system.h"

namespace kavel {

/// An open descriptor of a file system, closed when it goes (and with it any lock it holds).
/// Empty (-1) when default-made, moved from, or when the open it took failed.
class Descriptor {
 public:
  Descriptor() = default;
  /// Takes `fd` (-1 for none) as one of `files`.
  Descriptor(FileSystem& files, int fd) : files_(&files), fd_(fd) {}
  /// Opens `path` with `flags` and `mode` as FileSystem::Open does; empty, with errno set, on
  /// a failure.
  static Descriptor Open(FileSystem& files, const std::string& path, int flags, mode_t mode) {
    return Descriptor(files, files.Open(path, flags, mode));
  }
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept
      : files_(other.files_), fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      files_ = other.files_;
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  /// Closes it now.
  void Reset() {
    if (fd_ >= 0) files_->Close(std::exchange(fd_, -1));
  }

 private:
  FileSystem* files_ = nullptr;
  int fd_ = -1;
};

}  // namespace kavel
