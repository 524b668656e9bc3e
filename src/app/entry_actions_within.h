#pragma once

#include "core/entry_actions.h"
#include "core/program_state.h"

namespace kavel {

/// M as the loop runs it: the current entry shown on row 4 for changing, then changed.
void ModifyShownEntry(ProgramState& state);

/// The entry commands for the window of the command on `windowKey` (an upper-case letter),
/// each run as an undo step of its own between the window's steps.
EntryActions EntryActionsWithin(char windowKey);

}  // namespace kavel
