#include "reconcile/remembered_reconciliation.h"

#include "account/statement_memory.h"
#include "core/entry_cents.h"
#include "core/money_text.h"
#include "reconcile/reconcile_figures.h"

namespace kavel {

std::optional<StatementInHand> LastReconciliation(ProgramState& state) {
  const StatementMemory memory = ReadStatementMemory(state.DataFile.Files(), state.DataFileName);
  if (!memory.lastReconciled) return std::nullopt;
  const std::optional<CalendarDate> date = CalendarDateOf(memory.lastReconciled->date);
  if (!date) return std::nullopt;
  return StatementInHand{StatementPeriod(*date), memory.lastReconciled->cents};
}

std::optional<int64_t> VerifiedCentsTo(ProgramState& state, const StatementPeriod& period) {
  return CentsOf(VerifiedBalance(state.DataFile, state.RecordCount, period));
}

std::optional<int64_t> ChangedSince(ProgramState& state, const StatementInHand& reconciled) {
  const std::optional<int64_t> now = VerifiedCentsTo(state, reconciled.period);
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
  StatementMemory memory = ReadStatementMemory(state.DataFile.Files(), state.DataFileName);
  const Reconciliation reconciliation{statement.period.LastDayText(), statement.cents};
  if (memory.lastReconciled && memory.lastReconciled->date == reconciliation.date &&
      memory.lastReconciled->cents == reconciliation.cents) {
    return true;
  }
  memory.lastReconciled = reconciliation;
  return WriteStatementMemory(state.DataFile.Files(), state.DataFileName, memory);
}

}  // namespace kavel
