#pragma once

#include <cstdint>

#include "core/program_state.h"

namespace kavel {

// Commands whose keys the loop already dispatches but whose work is not built yet: each
// returns at once. Each moves to its own subsystem folder when it is built.
void FindCommand(ProgramState& state);
void SortCommand(ProgramState& state);
void ProveCheckNumbers(ProgramState& state, int16_t nextCheckNo, int16_t recordCount);

}  // namespace kavel
