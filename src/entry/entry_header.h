#pragma once

#include "core/program_state.h"

namespace kavel {

/// Rewrites the header after entries were added or changed: reads slot 0 into RecordBuffer,
/// sets EntryCount := RecordCount, LastUpdated := TodayDate and NextCheckNo, and writes it
/// back; every other header field keeps its stored bytes.
void WriteEntryHeader(ProgramState& state);

}  // namespace kavel
