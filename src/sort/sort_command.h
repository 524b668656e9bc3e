#pragma once

#include "core/program_state.h"

namespace kavel {

/// F2: asks for the key and sorts the entries by it; Q or any key but the six sorts nothing.
void SortCommand(ProgramState& state);

}  // namespace kavel
