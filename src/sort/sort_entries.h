#pragma once

#include "core/program_state.h"

namespace kavel {

/// Sorts entries 1..count by key letter `key` (either case; one of A, C, D, M, S, O) with
/// " QuickSort" and the progress in the SORT TYPE box, sets SortTypeName and records the sort
/// type in the header. A key pressed meanwhile stops the sort (the order reached so far is
/// kept, the type is "ABORTED") and stays waiting as the next command key. The new order and
/// the header reach the file in one atomic commit: the old content or the new, never a mix.
void SortEntries(ProgramState& state, int count, int key);

}  // namespace kavel
