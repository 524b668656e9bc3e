#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "account/account_file.h"
#include "account/account_record.h"
#include "account/statement_memory.h"
#include "import/date_order_choice.h"
#include "import/import_plan.h"
#include "import/statement.h"

namespace kavel {

/// A statement matched against the account: the lines as matched (dates in the order
/// decided, repeated lines read once), their identities and the plan.
struct StatementMatch {
  OrderedStatement ordered;
  std::vector<std::string> identities;
  ImportPlan plan;

  const Statement& statement() const { return ordered.statement; }
};

/// Matches `read` against `entries` (record i is entries[i - 1]) with what `memory` remembers,
/// the date order `dayFirst` when the user decided it, and the user's `choices` (one per line
/// of the result, or none).
StatementMatch MatchStatement(std::span<const AccountRecord> entries, const Statement& read,
                              const StatementMemory& memory,
                              std::optional<bool> dayFirst = std::nullopt,
                              std::span<const LineChoice> choices = {});

/// The plan of `match` made again with the user's `choices`: the lines, their order and their
/// identities stay as they were matched.
void PlanAgain(StatementMatch& match, std::span<const AccountRecord> entries,
               const StatementMemory& memory, std::span<const LineChoice> choices);

/// Applies the match to the open `account` whose content is `slots` (slot 0 the header) in
/// one commit, then remembers the lines' identities beside it (written after the account, so
/// a crash between the two loses identities only, never entries). Returns the new slots;
/// `memoryWritten` tells whether the statement memory could be written.
std::vector<AccountRecord> CommitImport(AccountFile& account, std::span<const AccountRecord> slots,
                                        const StatementMatch& match, const StatementMemory& memory,
                                        std::string_view today, bool& memoryWritten);

}  // namespace kavel
