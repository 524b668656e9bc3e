#pragma once

#include "shell/program_state.h"

namespace kavel {

/// The A command: appends entries typed on the entry line until Q.
void AddEntries(ProgramState& state);

}  // namespace kavel
