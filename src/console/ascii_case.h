#pragma once

#include <string>
#include <string_view>

namespace kavel {

/// Upper case for the ASCII letters a-z only; every other byte, code page 437 letters
/// included, stays as it is.
constexpr int UpperAscii(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(UpperAscii(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace kavel
