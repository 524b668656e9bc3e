#pragma once

#include "core/program_state.h"

namespace kavel {

// Commands whose keys the loop already dispatches but whose work is not built yet: each
// returns at once. Each moves to its own subsystem folder when it is built.
void BackupCommand(ProgramState& state);
void DeleteCommand(ProgramState& state);
void ChangePassword(ProgramState& state);
void CreateAccount(ProgramState& state);
void LoadAccount(ProgramState& state);
void ClearAccount(ProgramState& state);

}  // namespace kavel
