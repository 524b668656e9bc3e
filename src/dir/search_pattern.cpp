#include "dir/search_pattern.h"

#include <utility>
#include <vector>

#include "console/ascii_case.h"

namespace kavel {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsWildcard(char c) { return c == '*' || c == '?'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The accented letters of code page 437 that have both cases, lower then upper: ç Ç, ü Ü, é É,
// ä Ä, å Å, æ Æ, ö Ö, ñ Ñ.
constexpr std::pair<unsigned char, unsigned char> kAccentedLetters[] = {
    {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
    {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
};

int UpperLetter(unsigned char c) {
  for (const auto& [lower, upper] : kAccentedLetters) {
    if (c == lower) return upper;
  }
  return UpperAscii(c);
}

bool SameCharacter(char a, char b) {
  return UpperLetter(static_cast<unsigned char>(a)) == UpperLetter(static_cast<unsigned char>(b));
}

// Whether pattern[from..] holds only wildcards.
bool OnlyWildcardsFrom(std::string_view pattern, size_t from) {
  for (size_t k = from; k < pattern.size(); ++k) {
    if (!IsWildcard(pattern[k])) return false;
  }
  return true;
}

// Whether the "?" at `at` belongs to a run of "?" that reaches the pattern's end or a point.
bool EndsAPart(std::string_view pattern, size_t at) {
  size_t k = at;
  while (k < pattern.size() && pattern[k] == '?') ++k;
  return k == pattern.size() || pattern[k] == '.';
}

// Matches by a table of (pattern position, name position) so that many "*" cannot make the
// work grow beyond the product of the two lengths.
class Matcher {
 public:
  Matcher(std::string_view pattern, std::string_view name)
      : pattern_(pattern), name_(name), memo_((pattern.size() + 1) * (name.size() + 1), kUnknown) {}

  bool Matches(size_t p, size_t n) {
    int8_t& known = memo_[p * (name_.size() + 1) + n];
    if (known == kUnknown) known = Compute(p, n) ? kYes : kNo;
    return known == kYes;
  }

 private:
  static constexpr int8_t kUnknown = -1, kNo = 0, kYes = 1;

  bool Compute(size_t p, size_t n) {
    const bool nameEnded = n == name_.size();
    if (p == pattern_.size()) return nameEnded;
    switch (const char c = pattern_[p]) {
      case '*':
        return Matches(p + 1, n) || (!nameEnded && Matches(p, n + 1));
      case '?':
        if (!nameEnded && Matches(p + 1, n + 1)) return true;
        return (nameEnded || name_[n] == '.') && EndsAPart(pattern_, p) && Matches(p + 1, n);
      case '.':
        if (nameEnded) return OnlyWildcardsFrom(pattern_, p + 1);
        return name_[n] == '.' && Matches(p + 1, n + 1);
      default:
        return !nameEnded && SameCharacter(c, name_[n]) && Matches(p + 1, n + 1);
    }
  }

  std::string_view pattern_;
  std::string_view name_;
  std::vector<int8_t> memo_;
};

}  // namespace

std::optional<SearchPattern> SplitSearchPattern(std::string_view pattern) {
  if (pattern.size() >= 2 && IsAsciiLetter(pattern[0]) && pattern[1] == ':') return std::nullopt;
  SearchPattern split;
  size_t last = pattern.size();
  for (size_t k = 0; k < pattern.size(); ++k) {
    if (IsSeparator(pattern[k])) last = k;
  }
  if (last == pattern.size()) {
    split.namePattern = pattern;
    return split;
  }
  split.namePattern = pattern.substr(last + 1);
  split.directory = pattern.substr(0, last == 0 ? 1 : last);
  for (char& c : split.directory) {
    if (c == '\\') c = '/';
  }
  return split;
}

bool MatchesNamePattern(std::string_view namePattern, std::string_view name) {
  return Matcher(namePattern, name).Matches(0, 0);
}

}  // namespace kavel
