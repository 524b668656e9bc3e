#pragma once

#include <span>
#include <string>

#include "account/account_record.h"
#include "account/statement_memory.h"
#include "import/import_plan.h"

namespace kavel {

/// The statement memory after an import whose result is `slots` (slot 0 the header): the
/// identity of every line that verified, added or found an already verified entry, bound to
/// that entry's SeqNo, date and cents; the earlier bindings of other identities kept while
/// their entry is still there with the same date and cents; the last reconciliation as it was.
StatementMemory RememberedAfter(const StatementMemory& before, std::span<const AccountRecord> slots,
                                std::span<const std::string> identities, const ImportPlan& plan);

}  // namespace kavel
