#pragma once

#include <vector>

#include "support/account_fixture.h"

namespace kavel::testing {

/// The entries of the account a write path starts from: a cheque, a deposit and a withdrawal,
/// then withdrawals of cash until there are `count`. Its next cheque number is 102.
inline std::vector<AccountRecord> StartingEntries(int count) {
  std::vector<AccountRecord> entries = {Cheque(101, "03/01/87", 30, "Rent"),
                                        Deposit("03/02/87", 100, "Pay"),
                                        Withdrawal("03/03/87", 9.5)};
  while (static_cast<int>(entries.size()) < count) {
    entries.push_back(Withdrawal("03/04/87", static_cast<double>(entries.size()), "Cash"));
  }
  return entries;
}
inline constexpr int16_t kStartingNextCheckNo = 102;

}  // namespace kavel::testing
