#pragma once

#include "core/program_state.h"

namespace kavel {

/// Home, End, PgUp / +, PgDn / -: move CurrentRecord, wrapping at both ends.
void FirstEntry(ProgramState& state);
void LastEntry(ProgramState& state);
void NextEntry(ProgramState& state);
void PreviousEntry(ProgramState& state);

/// G: asks for a record number and makes it the current entry.
void GoToRecord(ProgramState& state);

}  // namespace kavel
