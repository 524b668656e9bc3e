#pragma once

#include "core/program_state.h"

namespace kavel {

/// I: asks for a statement file, shows what importing it would do in the middle band (the
/// summary and the lines, scrollable) and, on Y, verifies the matched entries and adds the
/// new ones in one commit. A ledger balance in the file becomes the statement balance R
/// offers.
void ImportStatement(ProgramState& state);

}  // namespace kavel
