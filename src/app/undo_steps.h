#pragma once

#include <cstdint>

#include "core/program_state.h"

namespace kavel {

/// What the loop knows of a command as it starts, to name the steps it makes.
struct CommandStart {
  bool extended;
  int key;
  int16_t recordCount;
  int16_t currentRecord;
};

/// Opens the undo step of the command selected by the key: everything the command writes to
/// the account becomes one step, but for A, whose every entry is a step of its own.
CommandStart OpenUndoStep(ProgramState& state, bool extended, int key);

/// Closes the command's step and names each step it made in the user's words, as U will ask
/// about it.
void CloseUndoStep(ProgramState& state, const CommandStart& start);

}  // namespace kavel
