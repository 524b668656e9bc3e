#pragma once

#include <functional>

#include "core/program_state.h"

namespace kavel {

/// Runs a command's procedure; when a write of it failed before it changed anything (the new
/// file could not be created), the prompt line says which file and why, waits for a key, and
/// the program goes on with the account as its file holds it. A command that had let go of
/// the account by then (a new account that could not be created) stops as any failure does.
void RunSayingWhatWasNotWritten(ProgramState& state,
                                const std::function<void(ProgramState&)>& procedure);

}  // namespace kavel
