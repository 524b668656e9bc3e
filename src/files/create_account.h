#pragma once

#include "core/program_state.h"

namespace kavel {

/// F6: asks for a name and makes a new, empty account of it the open one. A name already
/// taken, held by another program or leaving the current directory changes nothing.
void CreateAccount(ProgramState& state);

}  // namespace kavel
