#pragma once

#include "core/program_state.h"

namespace kavel {

/// H: the four help pages in rows 6 to 16, stepped through with any key; Q (or q) at a page
/// prompt leaves at once. Nothing in the state changes.
void ShowHelp(ProgramState& state);

}  // namespace kavel
