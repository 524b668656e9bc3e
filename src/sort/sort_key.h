#pragma once

#include <string_view>

#include "account/account_record.h"
#include "core/sort_type.h"

namespace kavel {

/// A key the entries can be sorted by: its letter, name and code, and what F2 shows while it
/// sorts.
struct SortKey : SortTypeCode {
  std::string_view line;
};

/// The key of a letter in either case (A, C, D, M, S, O); nothing for any other key.
const SortKey* SortKeyFor(int letter);

/// The sort's strict order by one key letter (upper case): SeqNo or CheckNo as signed
/// numbers, Amount by value, Date by DateBefore, Verified false before true, Memo byte by
/// byte with a prefix first.
bool EntryBefore(char letter, const AccountRecord& a, const AccountRecord& b);

}  // namespace kavel
