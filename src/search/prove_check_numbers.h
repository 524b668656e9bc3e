#pragma once

#include <cstdint>

#include "core/program_state.h"

namespace kavel {

/// Alt-P: lists every cheque number missing from the run from the smallest cheque number up
/// to one below `limit` (NextCheckNo), and every number of the run found on more than one
/// entry, in the window over rows 6 to 16; any key pauses ("Paused - continue (Y/N)?").
/// Reads entries 1..count; changes nothing in the file or the state.
void ProveCheckNumbers(ProgramState& state, int16_t limit, int16_t count);

}  // namespace kavel
