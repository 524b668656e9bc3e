#include "app/nothing_written.h"

#include "account/runtime_error.h"
#include "console/cp437.h"
#include "core/account_header.h"
#include "core/screen_ops.h"

namespace kavel {

void RunSayingWhatWasNotWritten(ProgramState& state,
                                const std::function<void(ProgramState&)>& procedure) {
  try {
    procedure(state);
  } catch (const NothingWrittenError& error) {
    if (!state.DataFile.IsOpen()) throw;
    // A command may have set what the screen shows before its write: the header as the file
    // holds it puts that back.
    ReadHeader(state);
    if (state.CurrentRecord > state.RecordCount) state.CurrentRecord = state.RecordCount;
    PaintMainScreen(state);
    state.console.SetTextColor(color::kYellow);
    ShowMessageAndWait(state, "Cannot write " + Cp437(error.file()) + ": " + error.reason() +
                                  ".  Hit [spacebar] to return.");
    ClearPromptLine(state);
  }
}

}  // namespace kavel
