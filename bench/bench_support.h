#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kavel::bench {

/// A temporary directory that is the current one while it lives.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    if (!path_.empty()) std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path previous_, path_;
};

}  // namespace kavel::bench
