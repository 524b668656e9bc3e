#pragma once

#include "core/entry_actions.h"
#include "core/program_state.h"

namespace kavel {

/// L: the entries as a list in a window over the main screen, each with the running balance
/// after it, the cursor on the current entry. The cursor keys move; V or Space ticks, M
/// changes, D deletes and U undoes, each through `actions` on the entry under the cursor; "/"
/// filters as it is typed. Enter, Q or Esc leave, with CurrentRecord at the entry under the
/// cursor.
void ListEntries(ProgramState& state, const EntryActions& actions);

}  // namespace kavel
