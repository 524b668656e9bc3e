#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "reconcile/statement_date.h"

namespace kavel {

/// A statement: the entries to its last day, and its ending balance in cents. A reconciled
/// one names the SeqNos (ascending) of the verified entries that made it up, when known: an
/// entry it left open that a later statement verifies is no change to it.
struct StatementInHand {
  StatementPeriod period;
  int64_t cents = 0;
  std::optional<std::vector<int32_t>> entries;

  const std::vector<int32_t>* Entries() const { return entries ? &*entries : nullptr; }
};

/// The last reconciliation that balanced, as the account's statement memory keeps it; none
/// when there is none or its date names no day.
std::optional<StatementInHand> LastReconciliation(ProgramState& state);

/// The verified balance of the entries `statement` holds (its reconciled ones, when it names
/// them), in cents as the status line shows it; none when it is too large to be counted in
/// cents.
std::optional<int64_t> VerifiedCentsOf(ProgramState& state, const StatementInHand& statement);

/// The verified entries of the last reconciliation add up to another balance now: that one.
std::optional<int64_t> ChangedSince(ProgramState& state, const StatementInHand& reconciled);

/// "Last reconciled 12/31/26 at $2335.94"
std::string LastReconciledText(const StatementInHand& reconciled);
/// "Since 12/31/26 was reconciled, its entries changed: $2335.94 then, $2275.94 now."
std::string ChangedSinceText(const StatementInHand& reconciled, int64_t nowCents);

/// Keeps `statement` as the last reconciliation in the account's statement memory, with the
/// entries verified to its date now, and the rest of the memory as it is. False when the
/// memory could not be written.
bool RememberReconciliation(ProgramState& state, const StatementInHand& statement);

}  // namespace kavel
