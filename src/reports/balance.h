#pragma once

#include "account/account_record.h"
#include "core/program_state.h"
#include "core/signed_amount.h"

namespace kavel {

/// F3 and F4: works out credits, debits and the balance of all entries, or of the verified
/// ones only, in one pass, and writes them into the main screen's figure fields.
/// RecordBuffer and CurrentRecord are left alone.
void ComputeBalance(ProgramState& state, bool verifiedOnly);

}  // namespace kavel
