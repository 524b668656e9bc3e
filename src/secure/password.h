#pragma once

#include "core/program_state.h"

namespace kavel {

/// Asks for the open account's password until it is typed right.
void StartupPasswordCheck(ProgramState& state);

}  // namespace kavel
