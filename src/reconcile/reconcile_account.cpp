#include "reconcile/reconcile_account.h"

#include <string>

#include "account/statement_memory.h"
#include "console/answer_key.h"
#include "core/amount_text.h"
#include "core/entry_cents.h"
#include "core/list_band.h"
#include "core/money_text.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "reconcile/difference_finder.h"
#include "reconcile/reconcile_session.h"
#include "reconcile/reconcile_window.h"
#include "reconcile/remembered_reconciliation.h"
#include "reconcile/statement_date_prompt.h"

namespace kavel {
namespace {

// The date Enter alone takes: the statement's known in this run (typed before, or imported),
// else the month after the last one reconciled, else today.
CalendarDate OfferedStatementDate(ProgramState& state,
                                  const std::optional<StatementInHand>& reconciled) {
  if (state.StatementDate) {
    if (const std::optional<CalendarDate> known = CalendarDateOf(*state.StatementDate)) {
      return *known;
    }
  }
  if (reconciled) {
    if (const std::optional<std::string> next = OneMonthOn(reconciled->period.LastDayText())) {
      return *CalendarDateOf(*next);
    }
  }
  return state.clock.Today();
}

// Said before anything is asked, over a window that shows only the reconciliation.
void SayReconciledEntriesChanged(ProgramState& state, const StatementInHand& reconciled,
                                 int64_t nowCents) {
  Console& console = state.console;
  ClearListBand(console);
  DrawListHeading(console, "", LastReconciledText(reconciled));
  DrawMessageLines(console, 0, ChangedSinceText(reconciled, nowCents));
  console.SetTextColor(color::kYellow);
  ShowMessageAndWait(state, "Hit [spacebar] to go on.");
  ClearPromptLine(state);
}

void SayReconciliationNotKept(ProgramState& state) {
  state.console.SetTextColor(color::kYellow);
  ShowMessageAndWait(state, "Cannot keep the reconciliation in " +
                                StatementMemoryName(state.DataFileName) +
                                ".  Hit [spacebar] to return.");
  ClearPromptLine(state);
}

}  // namespace

std::optional<int64_t> AskStatementBalance(ProgramState& state) {
  Console& console = state.console;
  const std::optional<int64_t> known = state.StatementBalanceCents;
  std::optional<int64_t> cents;
  for (;;) {
    console.SetTextColor(color::kYellow);
    if (known) OfferDefault(console, DollarsAndCents(*known));
    WritePrompt(console, "Statement ending balance? ");
    const std::optional<std::string> typed = console.InputLineUnlessEscape(kLongInputLength);
    ClearPromptLine(state);
    if (!typed) return std::nullopt;
    if (typed->empty()) return known;
    std::string amount = *typed;
    CleanAmountText(amount);
    const AmountParse parsed = ParseAmount(amount);
    // An amount too large to count in cents (beyond ninety trillion) is no statement's
    // balance: taken as $0.00 it could show a statement as balanced.
    if (parsed.errorPosition == 0) cents = CentsOf(parsed.value.ToDouble());
    if (cents) break;
    // The question takes the whole line, so what was wrong is said until a key is pressed.
    ShowMessageAndWait(state, NotAnAmountMessage(*typed));
    ClearPromptLine(state);
  }
  state.StatementBalanceCents = *cents;
  return *cents;
}

void ReconcileAccount(ProgramState& state, const EntryActions& actions) {
  const std::optional<StatementInHand> reconciled = LastReconciliation(state);
  if (reconciled) {
    if (const std::optional<int64_t> now = ChangedSince(state, *reconciled)) {
      SayReconciledEntriesChanged(state, *reconciled, *now);
    }
  }
  const std::optional<CalendarDate> date =
      AskStatementDate(state, OfferedStatementDate(state, reconciled));
  if (!date) return;
  const std::optional<int64_t> statementCents = AskStatementBalance(state);
  if (!statementCents) return;
  const StatementInHand statement{StatementPeriod(*date), *statementCents, std::nullopt};
  // A reconciliation is kept only when it balanced: the next one starts from it. An earlier
  // statement looked at again never takes the place of a later one.
  const bool balanced = RunReconcileWindow(state, actions, statement, reconciled);
  const bool earlier = reconciled && statement.period.EndsBefore(reconciled->period);
  if (balanced && !earlier && !RememberReconciliation(state, statement)) {
    SayReconciliationNotKept(state);
  }
}

}  // namespace kavel
