/*
 * Start gathers the matches and NextName hands them out, so a file added in between appears only
 * after another Start.
 */
#include "dir/directory_search.h"

#include "dir/search_pattern.h"

namespace kavel {

void InMemoryDirectorySearch::Start(std::string_view pattern) {
  lastPattern_ = pattern;
  // Cleared before the early returns, so a failed search delivers no names from the previous one.
  found_.clear();
  next_ = 0;
  const std::optional<SearchPattern> split = SplitSearchPattern(pattern);
  if (!split) return;
  const auto directory = files_.find(split->directory);
  if (directory == files_.end()) return;
  for (const std::string& name : directory->second) {
    if (MatchesNamePattern(split->namePattern, name)) found_.push_back(name);
  }
}

std::optional<std::string> InMemoryDirectorySearch::NextName() {
  if (next_ == found_.size()) return std::nullopt;
  return found_[next_++];
}

}  // namespace kavel
