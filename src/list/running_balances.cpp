/*
 * Sums the file once into spaced-out balances and two totals, from which a single row's balance is
 * rebuilt with few reads; Recount must run before After, and again whenever entries change.
 */
#include "list/running_balances.h"

#include "core/signed_amount.h"

namespace kavel {

void RunningBalances::Recount(AccountFile& file, int recordCount) {
  kept_.assign(1, 0.0);
  kept_.reserve(static_cast<size_t>(recordCount / kStride + 1));
  double balance = 0, verified = 0;
  for (int i = 1; i <= recordCount; ++i) {
    const AccountRecord& entry = file.ReadSlot(i);
    const double amount = SignedAmount(entry);
    balance += amount;
    if (entry.Verified()) verified += amount;
    if (i % kStride == 0) kept_.push_back(balance);
  }
  balance_ = balance;
  verified_ = verified;
}

double RunningBalances::After(AccountFile& file, int record) const {
  // Entry 35 starts from kept_[2], the balance after entry 32, and adds entries 33 to 35; entry 32
  // itself reads no slot.
  const int from = record / kStride;
  double balance = kept_[static_cast<size_t>(from)];
  for (int i = from * kStride + 1; i <= record; ++i) balance += SignedAmount(file.ReadSlot(i));
  return balance;
}

}  // namespace kavel
