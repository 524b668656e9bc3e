/*
 * Checks that a date is judged by shape alone.
 */
#include "core/date_text.h"

#include <gtest/gtest.h>

namespace kavel {
namespace {

// Eight characters with slashes third and sixth suffice, so month 13 and even "12/34/5/" pass.
TEST(IsValidDateTest, OnlyTheLengthAndTheSlashesCount) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"03/05/87", true},  {"13/45/87", true},  {"12/34/5/", true},
      {"", false},         {"03/05/8", false},  {"03/05/870", false},
      {"03071987", false}, {"03-05-87", false}, {"3/05/87 ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidDate(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace kavel
