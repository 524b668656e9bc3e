/*
 * Checks, over a table of typed and stored passwords, that PasswordMatches ignores the case of
 * ASCII letters but still tells apart passwords that differ in length or in another character, so
 * an empty entry fails against "x".
 */
#include "core/password_check.h"

#include <gtest/gtest.h>

namespace kavel {
namespace {

TEST(PasswordMatchesTest, CaseOfLettersOnlyIsIgnored) {
  const struct {
    const char* typed;
    const char* stored;
    bool matches;
  } cases[] = {
      {"Secret", "Secret", true}, {"SECRET", "Secret", true},   {"secret", "SeCrEt", true},
      {"Secre", "Secret", false}, {"Secrets", "Secret", false}, {"", "", true},
      {"", "x", false},           {"a1!", "A1!", true},         {"a1?", "a1!", false},
      {"\x84", "\x8E", false},  // code page 437 letters beyond ASCII keep their case
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PasswordMatches(c.typed, c.stored), c.matches) << c.typed << " / " << c.stored;
  }
}

}  // namespace
}  // namespace kavel
