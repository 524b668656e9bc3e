#pragma once

#include "core/program_state.h"

namespace kavel {

/// B: asks whether to make a backup and, on a Y, calls BackupAccount. The answer is the
/// command's own; the main screen is not repainted.
void BackupCommand(ProgramState& state);

/// Replaces the open account's backup file (BackupFileName) by a copy of its header and
/// counted entries. The old backup stays whole until the new one is complete.
void BackupAccount(ProgramState& state);

}  // namespace kavel
