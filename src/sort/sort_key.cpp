/*
 * Holds the table of sort keys, looks one up by its letter and compares two entries by it.
 */
#include "sort/sort_key.h"

#include <array>

#include "console/ascii_case.h"
#include "sort/date_before.h"

namespace kavel {
namespace {

constexpr std::array<SortKey, 6> kSortKeys = {{
    {SortTypeCodeOf('A'), "Sorting by AMOUNT, one moment ... "},
    {SortTypeCodeOf('D'), "Sorting by DATE, one moment ... "},
    {SortTypeCodeOf('C'), "Sorting by CHECK, one moment ... "},
    {SortTypeCodeOf('S'), "Sorting by STATUS, one moment ... "},
    {SortTypeCodeOf('O'), "Sorting to ORIGINAL order, one moment ... "},
    {SortTypeCodeOf('M'), "Sorting by MEMO, one moment ... "},
}};

}  // namespace

const SortKey* SortKeyFor(int letter) {
  for (const SortKey& key : kSortKeys) {
    // Only the argument is folded to upper case, so the letters in the table must be upper case.
    // The pointer returned stays valid for the whole run, as the table is constant.
    if (key.letter == UpperAscii(letter)) return &key;
  }
  return nullptr;
}

bool EntryBefore(char letter, const AccountRecord& a, const AccountRecord& b) {
  switch (letter) {
    case 'O':
      return a.SeqNo() < b.SeqNo();
    case 'C':
      return a.CheckNo() < b.CheckNo();
    case 'A':
      return a.Amount().ToDouble() < b.Amount().ToDouble();
    case 'S':
      // True only for an unverified a and a verified b; equal statuses give false both ways, as a
      // strict order needs.
      return !a.Verified() && b.Verified();
    case 'D':
      return DateBefore(a.Date(), b.Date());
    case 'M':
      return a.Memo() < b.Memo();  // std::string compares its bytes as unsigned
    default:
      return false;
  }
}

}  // namespace kavel
