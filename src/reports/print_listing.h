#pragma once

#include "shell/program_state.h"

namespace kavel {

/// F5: the destination prompt and the listing.
void PrintCommand(ProgramState& state);

}  // namespace kavel
