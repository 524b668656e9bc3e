#include "app/undo_command.h"

#include <algorithm>
#include <string>

#include "account/undo_history.h"
#include "console/answer_key.h"
#include "core/account_header.h"
#include "core/screen_ops.h"

namespace kavel {

void UndoCommand(ProgramState& state) {
  Console& console = state.console;
  UndoHistory& history = state.DataFile.History();
  if (history.Empty()) {
    ShowMessageAndWait(state, history.DroppedOlder()
                                  ? "Nothing more to undo (older changes were too large to keep)."
                                  : "Nothing to undo.");
    return;
  }
  ClearPromptLine(state);
  WritePrompt(console, "Undo: " + history.Newest().description + "? (Y/N) ");
  if (ReadAnswerKey(console) != 'Y') return;

  const UndoOutcome outcome = state.DataFile.UndoNewestStep();
  if (outcome.result == UndoResult::kNotTheHeldFile) {
    ShowMessageAndWait(state, "Not undone: '" + state.DataFileName +
                                  "' is no longer the file this program opened.");
    return;
  }
  ReadHeader(state);
  // The first entry that came back is shown; when none did (the header alone, or an entry
  // that went away), the current one, as near as the account now allows.
  const int shown = outcome.firstChangedSlot.value_or(state.CurrentRecord);
  state.CurrentRecord = state.RecordCount == 0
                            ? int16_t{0}
                            : static_cast<int16_t>(std::clamp<int>(shown, 1, state.RecordCount));
}

}  // namespace kavel
