#pragma once

#include <cstddef>
#include <string>

#include "account/file_system.h"

namespace kavel {

/// A file read whole, or what kept it from being read.
struct WholeFile {
  enum class Problem { kNone, kSystem, kNotRegular, kTooLarge };
  Problem problem = Problem::kNone;
  int error = 0;  // the errno of a kSystem problem
  std::string bytes;
};

/// Reads the regular file at `path` through `files`, if it holds at most `maxBytes`. It is
/// opened without waiting, so a FIFO or a device named by mistake cannot hold the program.
WholeFile ReadWholeFile(FileSystem& files, const std::string& path, size_t maxBytes);

}  // namespace kavel
