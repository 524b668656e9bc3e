#pragma once

#include <cstdint>
#include <optional>

#include "core/entry_actions.h"
#include "core/program_state.h"

namespace kavel {

/// R: a statement session. Says first when the entries of the last reconciliation no longer
/// add up to its balance; asks for the statement's date and ending balance; then shows the
/// entries the statement can hold that are not verified in a window over the main screen,
/// with the statement, the verified balance to its date and their difference kept up to date
/// while entries are ticked, added and changed (through `actions`), and a finder for what
/// explains the difference. A statement that balances as the user leaves is remembered in the
/// account's statement memory. Leaves CurrentRecord at the entry under the cursor.
void ReconcileAccount(ProgramState& state, const EntryActions& actions);

/// The statement balance in cents, read on the prompt line as an amount is read when an entry
/// is added; the balance already known in this run is the default. None when the user leaves
/// with Esc, or with Enter alone and no default. A typed balance becomes the known one.
std::optional<int64_t> AskStatementBalance(ProgramState& state);

}  // namespace kavel
