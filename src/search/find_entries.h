#pragma once

#include "core/program_state.h"

namespace kavel {

/// Asks for the value of field `key` (N, D, A, M or S, either case) and scans entries
/// 1..count for it, showing each hit as the current entry with "(C)ontinue search (Q)uit ?".
/// Every entry examined is shown too while ShowRecordsWhileSearching. A key pressed during
/// the scan stops it. Never changes the file.
void FindEntries(ProgramState& state, int count, int key);

}  // namespace kavel
