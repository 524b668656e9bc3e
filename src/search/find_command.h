#pragma once

#include "core/program_state.h"

namespace kavel {

/// F1: asks for the field and finds the entries that match; Q or any key but the five
/// searches nothing.
void FindCommand(ProgramState& state);

}  // namespace kavel
