/*
 * Toggles an entry's verified mark on a freshly read slot, so older RecordBuffer contents are not
 * written.
 */
#include "core/verified_flag.h"

namespace kavel {

void FlipVerified(ProgramState& state, int recordNo) {
  state.RecordBuffer = state.DataFile.ReadSlot(recordNo);
  state.RecordBuffer.SetVerified(!state.RecordBuffer.Verified());
  state.DataFile.WriteSlot(recordNo, state.RecordBuffer);
}

}  // namespace kavel
