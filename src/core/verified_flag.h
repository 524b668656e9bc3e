#pragma once

#include "core/program_state.h"

namespace kavel {

/// Flips the verified flag of entry `recordNo` and writes that one slot back, durably; the
/// entry is left in RecordBuffer. Nothing else of the entry or the header changes.
void FlipVerified(ProgramState& state, int recordNo);

}  // namespace kavel
