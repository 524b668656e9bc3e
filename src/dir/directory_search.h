#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel {

/// The system's directory search for ordinary files: started with a pattern, then one
/// matching name per request until none is left. Names and patterns are code page 437 text.
class DirectorySearch {
 public:
  virtual ~DirectorySearch() = default;
  /// Starts a new search; a pattern that names nothing (no match, a missing or unreadable
  /// directory, a drive letter) simply delivers no name.
  virtual void Start(std::string_view pattern) = 0;
  /// The next matching name, or nothing when no further name matches.
  virtual std::optional<std::string> NextName() = 0;
};

/// The directory search of the tests: ordinary files held per directory ("" is the current
/// one, as SplitSearchPattern names them), delivered in the order they were added.
class InMemoryDirectorySearch : public DirectorySearch {
 public:
  void AddFile(const std::string& directory, const std::string& name) {
    files_[directory].push_back(name);
  }
  void Start(std::string_view pattern) override;
  std::optional<std::string> NextName() override;

  /// The pattern of the last search started.
  const std::string& LastPattern() const { return lastPattern_; }

 private:
  std::map<std::string, std::vector<std::string>> files_;
  std::vector<std::string> found_;
  size_t next_ = 0;
  std::string lastPattern_;
};

}  // namespace kavel
