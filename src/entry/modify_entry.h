#pragma once

#include "shell/program_state.h"

namespace kavel {

/// The M command: walks through every field of the current entry.
void ModifyEntry(ProgramState& state);
/// The V command: flips the current entry's verified flag.
void ToggleVerified(ProgramState& state);

}  // namespace kavel
