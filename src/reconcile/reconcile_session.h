#pragma once

#include <optional>

#include "core/entry_actions.h"
#include "core/program_state.h"
#include "reconcile/remembered_reconciliation.h"

namespace kavel {

/// R's window over the main screen for `statement`: the entries it can hold that are not
/// verified (T: all of them), with the statement, the verified balance to its date and their
/// difference kept up to date while entries are ticked, added (A) and changed (M), and a
/// finder for what explains the difference. While the entries of `reconciled` no longer add
/// up to its balance, the finder looks among them for what changed. Leaves CurrentRecord at
/// the entry under the cursor; true when the statement balanced as the user left.
bool RunReconcileWindow(ProgramState& state, const EntryActions& actions,
                        const StatementInHand& statement,
                        const std::optional<StatementInHand>& reconciled);

}  // namespace kavel
