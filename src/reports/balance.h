#pragma once

#include "account/account_record.h"
#include "shell/program_state.h"

namespace kavel {

/// The entry's amount, positive for a deposit, negative for everything else.
double SignedAmount(const AccountRecord& entry);
/// F3 and F4: writes credits, debits and the balance into the main screen's figure fields.
void ComputeBalance(ProgramState& state, bool verifiedOnly);

}  // namespace kavel
