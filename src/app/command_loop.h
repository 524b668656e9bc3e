#pragma once

#include "core/program_state.h"

namespace kavel {

/// Runs commands until X is typed at the loop's own key prompt.
void CommandLoop(ProgramState& state);

}  // namespace kavel
