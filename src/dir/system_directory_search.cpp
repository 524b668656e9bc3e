#include "dir/system_directory_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "console/cp437.h"
#include "dir/search_pattern.h"

namespace kavel {
namespace {

// The length of the UTF-8 character that starts with `lead`, or 0 when no character can.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The regular files (or links to one) of `directory` whose names do not start with a point,
// as their bytes. A directory that cannot be read gives what was read before the failure.
std::vector<std::string> OrdinaryFileNames(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(directory, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code statusError;
    if (entries->is_regular_file(statusError)) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

std::string FileNameAsCp437(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = lead < 0x80 ? 1 : Utf8Length(lead);
    if (length > 1) {
      for (size_t k = 1; k < length; ++k) {
        if (i + k >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[i + k]))) {
          length = 0;
          break;
        }
      }
    }
    if (length <= 1) {
      text += bytes[i++];
      continue;
    }
    const std::string glyph = Cp437(bytes.substr(i, length));
    text += glyph.size() == 1 ? glyph.front() : '?';
    i += length;
  }
  return text;
}

void SystemDirectorySearch::Start(std::string_view pattern) {
  found_.clear();
  next_ = 0;
  const std::optional<SearchPattern> split = SplitSearchPattern(pattern);
  if (!split) return;
  // What the user typed came from the keyboard as code page 437; the system's names are UTF-8.
  const std::filesystem::path directory =
      split->directory.empty() ? std::filesystem::path(".")
                               : std::filesystem::path(Cp437ToUtf8(split->directory));
  std::vector<std::string> names = OrdinaryFileNames(directory);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string shown = FileNameAsCp437(name);
    if (MatchesNamePattern(split->namePattern, shown)) found_.push_back(std::move(shown));
  }
}

std::optional<std::string> SystemDirectorySearch::NextName() {
  if (next_ == found_.size()) return std::nullopt;
  return found_[next_++];
}

}  // namespace kavel
