#pragma once

#include <cstdint>
#include <vector>

#include "account/account_file.h"

namespace kavel {

/// The balance after each entry of the account in file order, summed as F3 sums it (the signed
/// amounts added one by one from zero), so the balance after the last entry is F3's figure to
/// the last bit; and F4's figure beside it.
///
/// Worked out in one pass when the account changes. Only every kStride-th running balance is
/// kept; a row's balance is the one kept before it plus at most kStride - 1 amounts, added in
/// the same order as the pass did, so it comes out the same to the bit at a fraction of a byte
/// per entry.
class RunningBalances {
 public:
  static constexpr int kStride = 16;

  /// One pass over slots 1..recordCount.
  void Recount(AccountFile& file, int recordCount);

  /// The running balance after entry `record` (1..the count recounted).
  double After(AccountFile& file, int record) const;
  /// F3's figure: the balance after the last entry; 0 for none.
  double Balance() const { return balance_; }
  /// F4's figure: the same sum over the verified entries alone.
  double VerifiedBalance() const { return verified_; }

 private:
  // kept_[k] is the balance after entry k * kStride (kept_[0] = 0, before the first).
  std::vector<double> kept_;
  double balance_ = 0;
  double verified_ = 0;
};

}  // namespace kavel
