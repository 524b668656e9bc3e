#pragma once

#include "core/program_state.h"

namespace kavel {

/// U: asks whether to take back the newest change of this run, in its words, and on Y puts
/// the account back to exactly what it was before it; the record shown is the first that came
/// back. With nothing left to undo, says so on the prompt line until a key.
void UndoCommand(ProgramState& state);

}  // namespace kavel
