#pragma once

#include "core/program_state.h"

namespace kavel {

/// The C command: evaluates one typed expression and shows it rounded to cents.
void CalculatorCommand(ProgramState& state);

}  // namespace kavel
