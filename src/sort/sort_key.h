#pragma once

#include <string_view>

#include "account/account_record.h"
#include "account/real48.h"

namespace kavel {

/// A key the entries can be sorted by.
struct SortKey {
  char letter;            // the answer to the F2 prompt, upper case
  std::string_view name;  // SortTypeName
  Real48 code;            // the header's SortType
  std::string_view line;  // what F2 shows while it sorts
};

/// The key of a letter in either case (A, C, D, M, S, O); nothing for any other key.
const SortKey* SortKeyFor(int letter);

/// The sort's strict order by one key letter (upper case): SeqNo or CheckNo as signed
/// numbers, Amount by value, Date by DateBefore, Verified false before true, Memo byte by
/// byte with a prefix first.
bool EntryBefore(char letter, const AccountRecord& a, const AccountRecord& b);

}  // namespace kavel
