#include "search/memo_contains.h"

#include <gtest/gtest.h>

namespace kavel {
namespace {

TEST(MemoContainsTest, LettersMatchInEitherCaseAndEveryOtherByteExactly) {
  const struct {
    const char *search, *memo;
    bool found;
  } cases[] = {
      {"rent", "Rent May", true},
      {"rent", "CURRENT BILL", true},
      {"RENT", "current", true},
      {"rent", "Ren", false},  // longer than the memo
      {"rent", "", false},
      {"May", "Rent May", true},  // at the very end
      {"aab", "aaab", true},      // a false start first
      {"r nt", "Rent", false},
      {"\x82", "caf\x82", true},  // code page 437 letters only as they
                                  // are
      {"\x82", "caf\x90", false},
      {"\x01x", "a\x01X", true},  // control bytes compare as bytes
      {"[", "{", false},          // no case for what is not a-z
      {"", "Rent", false},        // nothing to look for
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MemoContains(c.search, c.memo), c.found) << c.search << " in " << c.memo;
  }
}

}  // namespace
}  // namespace kavel
