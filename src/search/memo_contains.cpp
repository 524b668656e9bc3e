/*
 * Case-blind substring search that tries every start at which the search text still fits the memo.
 */
#include "search/memo_contains.h"

#include "console/ascii_case.h"

namespace kavel {
namespace {

bool SameCharacter(char a, char b) {
  // The casts keep bytes above 127 from reaching UpperAscii as negative numbers where char is
  // signed.
  return UpperAscii(static_cast<unsigned char>(a)) == UpperAscii(static_cast<unsigned char>(b));
}

}  // namespace

bool MemoContains(std::string_view search, std::string_view memo) {
  if (search.empty() || search.size() > memo.size()) return false;
  for (size_t start = 0; start + search.size() <= memo.size(); ++start) {
    size_t matched = 0;
    while (matched < search.size() && SameCharacter(memo[start + matched], search[matched])) {
      ++matched;
    }
    if (matched == search.size()) return true;
  }
  return false;
}

}  // namespace kavel
