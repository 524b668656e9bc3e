#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "account/account_record.h"
#include "core/entry_limit.h"
#include "import/import_plan.h"
#include "import/statement.h"

namespace kavel {

/// Why the plan cannot be applied to an account of `entryCount` entries (it would hold more
/// than kMaxEntries), or nothing.
std::optional<std::string> ImportRefusal(int entryCount, const ImportPlan& plan);

/// Whether applying the plan would change no byte of the account.
bool ChangesNothing(const ImportPlan& plan);

/// The memo of a new entry: the line's name and memo, in code page 437 as a typed name is
/// (characters it lacks dropped), cut to the 30 characters of the field.
std::string NewEntryMemo(const StatementLine& line);

/// The first line whose amount the register cannot keep to the cent (a Real48 holds about 12
/// digits): importing it would store another amount, which a second import of the same
/// statement would no longer find.
std::optional<StatementError> AmountBeyondTheRegister(const Statement& statement);

/// The account's slots (slot 0 the header) after the plan: the matched entries verified, the
/// new ones appended in statement order, verified; the header's EntryCount, NextCheckNo
/// (raised past each new cheque's number, as adding entries does) and LastUpdated := `today`.
/// Every other byte stays as it was.
std::vector<AccountRecord> ImportedSlots(std::span<const AccountRecord> slots,
                                         std::span<const StatementLine> lines,
                                         const ImportPlan& plan, std::string_view today);

}  // namespace kavel
