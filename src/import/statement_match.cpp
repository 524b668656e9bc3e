/*
 * Settles a statement's lines (date order, repeats, cheque numbers), then gives them identities
 * and plans the import against the account. PlanAgain replaces the plan alone, so choices can
 * change without matching again, and CommitImport writes the planned result and then the memory.
 */
#include "import/statement_match.h"

#include "import/apply_import.h"
#include "import/cheque_words.h"
#include "import/line_identity.h"
#include "import/remembered_lines.h"

namespace kavel {

StatementMatch MatchStatement(std::span<const AccountRecord> entries, const Statement& read,
                              const StatementMemory& memory, std::optional<bool> dayFirst,
                              std::span<const LineChoice> choices) {
  StatementMatch match{InDateOrder(entries, read, dayFirst), {}, {}};
  Statement& statement = match.ordered.statement;
  // Added to the count already in the statement. Repeats go before the identities are made, so
  // identities and choices both follow the remaining lines.
  statement.repeatedLines += RemoveRepeatedLines(statement);
  ReadChequeNumbersFromText(statement);
  match.identities = LineIdentities(statement);
  PlanAgain(match, entries, memory, choices);
  return match;
}

void PlanAgain(StatementMatch& match, std::span<const AccountRecord> entries,
               const StatementMemory& memory, std::span<const LineChoice> choices) {
  match.plan = PlanImport(entries, match.statement().lines,
                          PlanInputs{match.identities, memory.identities, choices});
}

std::vector<AccountRecord> CommitImport(AccountFile& account, std::span<const AccountRecord> slots,
                                        const StatementMatch& match, const StatementMemory& memory,
                                        std::string_view today, bool& memoryWritten) {
  std::vector<AccountRecord> result(slots.begin(), slots.end());
  // A plan that changes nothing skips the commit, yet the memory is still written below, since
  // lines may have found entries already verified.
  if (!ChangesNothing(match.plan)) {
    result = ImportedSlots(slots, match.statement().lines, match.plan, today);
    account.CommitSlots(result);
  }
  memoryWritten =
      WriteStatementMemory(account.Files(), account.Name(),
                           RememberedAfter(memory, result, match.identities, match.plan));
  return result;
}

}  // namespace kavel
