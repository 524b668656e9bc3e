#include "reconcile/reconcile_figures.h"

#include <algorithm>

#include "console/number_format.h"
#include "core/entry_cents.h"
#include "core/money_text.h"
#include "core/signed_amount.h"

namespace kavel {
namespace {

bool Counts(const AccountRecord& entry, const StatementPeriod& period,
            const std::vector<int32_t>* only) {
  return period.Holds(entry.Date()) &&
         (only == nullptr || std::binary_search(only->begin(), only->end(), entry.SeqNo()));
}

}  // namespace

double VerifiedBalance(AccountFile& file, int recordCount, const StatementPeriod& period,
                       const std::vector<int32_t>* only) {
  // x - a and x + (-a) are the same double, so this is F4's sum to the last bit.
  double balance = 0;
  for (int i = 1; i <= recordCount; ++i) {
    const AccountRecord& entry = file.ReadSlot(i);
    if (entry.Verified() && Counts(entry, period, only)) balance += SignedAmount(entry);
  }
  return balance;
}

StatusFigures WorkOutFigures(int64_t statementCents, double verifiedBalance) {
  StatusFigures figures;
  figures.statement = DecimalCents(statementCents);
  figures.verified = FormatAmount(verifiedBalance);
  // The difference of the two figures as they are shown, so that they always add up on screen.
  if (const std::optional<int64_t> verifiedCents = CentsOf(verifiedBalance)) {
    figures.differenceCents = statementCents - *verifiedCents;
    figures.difference = DecimalCents(*figures.differenceCents);
  } else {
    figures.difference = FormatAmount(static_cast<double>(statementCents) / 100 - verifiedBalance);
  }
  return figures;
}

std::vector<FinderEntry> FinderEntriesOf(AccountFile& file, int recordCount,
                                         const StatementPeriod& period,
                                         const std::vector<int32_t>* only) {
  struct Placed {
    int64_t daysBefore;
    FinderEntry entry;
  };
  std::vector<Placed> placed;
  placed.reserve(static_cast<size_t>(std::max(recordCount, 0)));
  for (int i = 1; i <= recordCount; ++i) {
    const AccountRecord& entry = file.ReadSlot(i);
    if (!Counts(entry, period, only)) continue;
    if (const std::optional<int64_t> cents = SignedCents(entry)) {
      placed.push_back({period.DaysBefore(entry.Date()), {i, *cents, entry.Verified()}});
    }
  }
  // Stable: entries of one day stay in record order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.daysBefore < b.daysBefore; });
  std::vector<FinderEntry> entries;
  entries.reserve(placed.size());
  for (const Placed& p : placed) entries.push_back(p.entry);
  return entries;
}

}  // namespace kavel
