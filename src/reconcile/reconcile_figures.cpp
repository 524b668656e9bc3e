#include "reconcile/reconcile_figures.h"

#include <algorithm>

#include "console/number_format.h"
#include "core/entry_cents.h"
#include "core/signed_amount.h"

namespace kavel {

double VerifiedBalance(AccountFile& file, int recordCount) {
  // x - a and x + (-a) are the same double, so this is F4's sum to the last bit.
  double balance = 0;
  for (int i = 1; i <= recordCount; ++i) {
    const AccountRecord& entry = file.ReadSlot(i);
    if (entry.Verified()) balance += SignedAmount(entry);
  }
  return balance;
}

StatusFigures WorkOutFigures(int64_t statementCents, double verifiedBalance) {
  StatusFigures figures;
  figures.statement = CentsText(statementCents);
  figures.verified = FormatAmount(verifiedBalance);
  // The difference of the two figures as they are shown, so that they always add up on screen.
  if (const std::optional<int64_t> verifiedCents = CentsOf(verifiedBalance)) {
    figures.differenceCents = statementCents - *verifiedCents;
    figures.difference = CentsText(*figures.differenceCents);
  } else {
    figures.difference = FormatAmount(static_cast<double>(statementCents) / 100 - verifiedBalance);
  }
  return figures;
}

std::vector<FinderEntry> FinderEntriesOf(AccountFile& file, int recordCount) {
  std::vector<FinderEntry> entries;
  entries.reserve(static_cast<size_t>(std::max(recordCount, 0)));
  for (int i = 1; i <= recordCount; ++i) {
    const AccountRecord& entry = file.ReadSlot(i);
    if (const std::optional<int64_t> cents = SignedCents(entry)) {
      entries.push_back({i, *cents, entry.Verified()});
    }
  }
  return entries;
}

}  // namespace kavel
