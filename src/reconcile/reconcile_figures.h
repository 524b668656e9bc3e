#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/account_file.h"
#include "reconcile/difference_finder.h"
#include "reconcile/statement_date.h"

namespace kavel {

/// The verified balance of the entries of slots 1 to `recordCount` that `period` holds, as F4
/// works it out: their signed amounts added up in slot order. With no later entry verified it
/// is F4's figure to the last bit. With `only` (SeqNos, ascending), of those entries alone.
double VerifiedBalance(AccountFile& file, int recordCount, const StatementPeriod& period,
                       const std::vector<int32_t>* only = nullptr);

/// The three figures of the reconcile window's status line, as the console writes amounts.
struct StatusFigures {
  std::string statement;
  std::string verified;  // F4's figure, character for character
  std::string difference;
  /// The statement less the verified balance as written, in cents; none when the verified
  /// balance is too large to be counted in cents (the difference is then worked out as F3
  /// adds, and nothing is sought for it).
  std::optional<int64_t> differenceCents;
  bool Balanced() const { return differenceCents == 0; }
};

/// The figures for a statement balance of `statementCents` against `verifiedBalance`.
StatusFigures WorkOutFigures(int64_t statementCents, double verifiedBalance);

/// The entries of slots 1 to `recordCount` that `period` holds, as the finder sees them, the
/// nearest to its last day first (then by record number): a statement's open items are most
/// often its last days'. An amount too large to be counted in cents explains no difference in
/// cents and is left out. With `only` (SeqNos, ascending), those entries alone.
std::vector<FinderEntry> FinderEntriesOf(AccountFile& file, int recordCount,
                                         const StatementPeriod& period,
                                         const std::vector<int32_t>* only = nullptr);

}  // namespace kavel
