#pragma once

#include "core/program_state.h"

namespace kavel {

/// Runs commands until X is typed at the loop's own key prompt.
void CommandLoop(ProgramState& state);

/// Runs the command an ordinary key (already upper-cased) selects; other keys do nothing.
void RunOrdinaryCommand(ProgramState& state, int key);
/// Runs the command an extended key's scan code selects; other codes do nothing.
void RunExtendedCommand(ProgramState& state, int scanCode);

/// G: asks for a record number and makes it the current entry.
void GoToRecord(ProgramState& state);

}  // namespace kavel
