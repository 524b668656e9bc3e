/*
 * Compares two strings by length, then byte by byte with ASCII case folded: "Abc" matches "aBC"
 * but not "abc ".
 */
#include "core/password_check.h"

#include "console/ascii_case.h"

namespace kavel {

std::string InputMaskedLine(ProgramState& state, int maxLength) {
  return state.console.InputLine(maxLength, /*masked=*/true);
}

bool PasswordMatches(std::string_view typed, std::string_view stored) {
  if (typed.size() != stored.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i) {
    // Where char is signed, bytes above 127 would be negative without the cast.
    if (UpperAscii(static_cast<unsigned char>(typed[i])) !=
        UpperAscii(static_cast<unsigned char>(stored[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace kavel
