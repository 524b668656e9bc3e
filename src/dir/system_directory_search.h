#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dir/directory_search.h"

namespace kavel {

/// The directory search on this system. "\" and "/" both separate directories; the names
/// taken are those of regular files (or of links that lead to one) that do not start with a
/// point, sorted by their bytes so that every run lists them alike. Only names are read: no
/// file is opened.
class SystemDirectorySearch : public DirectorySearch {
 public:
  void Start(std::string_view pattern) override;
  std::optional<std::string> NextName() override;

 private:
  std::vector<std::string> found_;
  size_t next_ = 0;
};

/// A file name's bytes as code page 437 text: a UTF-8 character as its code page 437 byte, or
/// "?" when the code page lacks it; any byte that is not part of a UTF-8 character as itself.
/// Control bytes stay as they are; the console draws every byte as a glyph.
std::string FileNameAsCp437(std::string_view bytes);

}  // namespace kavel
