#pragma once

#include "core/program_state.h"

namespace kavel {

/// F10: the start-record prompt, then the paged view or, for 0, the monthly graph.
void ViewCommand(ProgramState& state);

/// Shows the entries from slot `start` on, ten lines to a page in rows 7 to 16, each with the
/// running subtotal of all entries from slot 1 up to it. RecordBuffer and CurrentRecord are
/// left alone. A start below 1 is taken as 1, one above RecordCount + 1 as RecordCount + 1
/// (the heading and the end marker only).
void ViewEntries(ProgramState& state, int start);

}  // namespace kavel
