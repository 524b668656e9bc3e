/*
 * Takes the last reconciliation out of the account's statement memory, works out what its entries
 * add up to now, and stores a new one in its place. The check uses the same VerifiedBalance as the
 * window's status line, but hands it the entries kept with the reconciliation.
 */
#include "reconcile/remembered_reconciliation.h"

#include <algorithm>

#include "account/statement_memory.h"
#include "core/entry_cents.h"
#include "core/money_text.h"
#include "reconcile/reconcile_figures.h"

namespace kavel {

std::optional<StatementInHand> LastReconciliation(ProgramState& state) {
  const StatementMemory memory = ReadStatementMemory(state.DataFile.Files(), state.DataFileName);
  if (!memory.lastReconciled) return std::nullopt;
  // A kept date that cannot be read counts as no reconciliation at all.
  const std::optional<CalendarDate> date = CalendarDateOf(memory.lastReconciled->date);
  if (!date) return std::nullopt;
  return StatementInHand{StatementPeriod(*date), memory.lastReconciled->cents,
                         memory.lastReconciled->entries};
}

std::optional<int64_t> VerifiedCentsOf(ProgramState& state, const StatementInHand& statement) {
  return CentsOf(
      VerifiedBalance(state.DataFile, state.RecordCount, statement.period, statement.Entries()));
}

std::optional<int64_t> ChangedSince(ProgramState& state, const StatementInHand& reconciled) {
  const std::optional<int64_t> now = VerifiedCentsOf(state, reconciled);
  // An empty now never equals the kept cents, so it counts as a change. With 12500 kept and 12000
  // now, the result is 12000: the new balance, not the 500 between them.
  if (now == reconciled.cents) return std::nullopt;
  // Too large to count in cents is no balance that a reconciliation could have kept.
  return now.value_or(0);
}

std::string LastReconciledText(const StatementInHand& reconciled) {
  return "Last reconciled " + reconciled.period.LastDayText() + " at " +
         DollarsAndCents(reconciled.cents);
}

std::string ChangedSinceText(const StatementInHand& reconciled, int64_t nowCents) {
  return "Since " + reconciled.period.LastDayText() +
         " was reconciled, its entries changed: " + DollarsAndCents(reconciled.cents) + " then, " +
         DollarsAndCents(nowCents) + " now.";
}

bool RememberReconciliation(ProgramState& state, const StatementInHand& statement) {
  std::vector<int32_t> entries;
  for (int i = 1; i <= state.RecordCount; ++i) {
    const AccountRecord& entry = state.DataFile.ReadSlot(i);
    if (entry.Verified() && statement.period.Holds(entry.Date())) entries.push_back(entry.SeqNo());
  }
  // VerifiedBalance looks SeqNos up by binary search, so the list must be ascending; unique drops
  // only neighbouring duplicates, so it has to follow the sort.
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return state.DataFile.SetLastReconciliation(
      Reconciliation{statement.period.LastDayText(), statement.cents, std::move(entries)});
}

}  // namespace kavel
