#pragma once

#include "core/program_state.h"

namespace kavel {

/// The M command: walks through every field of the current entry, Enter keeping the old
/// value; S flips the verified flag instead, Q leaves. A completed walk rewrites the entry and
/// the header, working the next cheque number out again from all entries when the highest
/// one was lowered. Needs RecordCount > 0.
void ModifyEntry(ProgramState& state);
/// The V command: flips the current entry's verified flag. Needs RecordCount > 0.
void ToggleVerified(ProgramState& state);

}  // namespace kavel
