#pragma once

#include <cstdint>
#include <optional>

#include "core/program_state.h"

namespace kavel {

/// R: asks for the statement's ending balance, then shows the entries that are not verified
/// in a window over the main screen, with the statement, the verified balance (F4's figure)
/// and their difference kept up to date while entries are ticked, and a finder for what
/// explains the difference. Leaves CurrentRecord at the entry under the cursor.
void ReconcileAccount(ProgramState& state);

/// The statement balance in cents, read on the prompt line as an amount is read when an entry
/// is added; the balance already known in this run is the default. None when the user leaves
/// with Esc, or with Enter alone and no default. A typed balance becomes the known one.
std::optional<int64_t> AskStatementBalance(ProgramState& state);

}  // namespace kavel
