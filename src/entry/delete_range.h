#pragma once

#include <cstdint>

#include "core/program_state.h"

namespace kavel {

/// D (the loop has set light red and checked that there are entries): asks for a record
/// number or a range "first-last" and deletes it with DeleteRange when it lies within
/// 1..RecordCount the right way round. Any other answer deletes nothing and says nothing.
void DeleteCommand(ProgramState& state);

/// Deletes entries first..last and packs the file: the entries behind the range move down,
/// every kept slot keeps its bytes, and NextCheckNo becomes one more than the highest cheque
/// number left (1 when none). The account is replaced in one atomic commit. Leaves the header
/// in RecordBuffer. Requires 1 <= first <= last <= RecordCount.
void DeleteRange(ProgramState& state, int16_t first, int16_t last);

}  // namespace kavel
