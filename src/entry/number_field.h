#pragma once

#include <algorithm>
#include <cstdint>

#include "account/account_record.h"
#include "console/console.h"

namespace kavel {

/// A deposit or a withdrawal in the number field: its category, CheckNo -1 for a deposit and
/// 0 for a withdrawal, and the category shown in the field.
void SetDepositOrWithdrawal(Console& console, AccountRecord& entry, bool deposit);

/// The highest cheque number of entries 1..count, plus one; deposits (-1) and withdrawals (0)
/// never raise it above 1. `entryAt(i)` gives entry i.
template <typename EntryAt>
int16_t NextCheckNoAfter(int count, EntryAt&& entryAt) {
  int16_t highest = 0;
  for (int i = 1; i <= count; ++i) highest = std::max(highest, entryAt(i).CheckNo());
  return static_cast<int16_t>(highest + 1);
}

}  // namespace kavel
