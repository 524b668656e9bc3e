#pragma once

#include "shell/program_state.h"

namespace kavel {

/// F10: the start-record prompt, then the paged view or, for 0, the monthly graph.
void ViewCommand(ProgramState& state);

}  // namespace kavel
