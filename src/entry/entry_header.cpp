/*
 * Reads slot 0 before changing it, because RecordBuffer may still hold an entry, whose bytes would
 * replace the header.
 */
#include "entry/entry_header.h"

namespace kavel {

void WriteEntryHeader(ProgramState& state) {
  state.RecordBuffer = state.DataFile.ReadSlot(0);
  state.RecordBuffer.SetEntryCount(state.RecordCount);
  state.RecordBuffer.SetLastUpdated(state.TodayDate);
  state.RecordBuffer.SetNextCheckNo(state.NextCheckNo);
  state.DataFile.WriteSlot(0, state.RecordBuffer);
}

}  // namespace kavel
