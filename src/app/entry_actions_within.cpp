#include "app/entry_actions_within.h"

#include <functional>
#include <string>

#include "app/dispatch_table.h"
#include "app/nothing_written.h"
#include "app/undo_command.h"
#include "app/undo_steps.h"
#include "core/screen_ops.h"
#include "entry/add_entries.h"
#include "entry/delete_range.h"
#include "entry/modify_entry.h"

namespace kavel {
namespace {

// The undo rule of the command on `key`, as its row in the dispatch table has it.
UndoRule RuleOf(char key) {
  const CommandRow* row = FindCommandRow(false, key);
  return row ? row->undo : UndoRule{};
}

// The window's recording so far closes as its own step (R's ticks), the command is a step of
// its own, and the window's recording starts again after it.
void AsStepOfItsOwn(ProgramState& state, char windowKey, char key,
                    const std::function<void(ProgramState&)>& procedure) {
  const UndoRule window = RuleOf(windowKey);
  CloseUndoStep(state, window, {state.RecordCount, state.CurrentRecord});
  const UndoRule rule = RuleOf(key);
  const CommandStart start = OpenUndoStep(state, rule);
  RunSayingWhatWasNotWritten(state, procedure);
  CloseUndoStep(state, rule, start);
  OpenUndoStep(state, window);
}

void DeleteCurrentRecord(ProgramState& state) {
  DeleteRange(state, state.CurrentRecord, state.CurrentRecord);
  if (state.CurrentRecord > state.RecordCount) state.CurrentRecord = state.RecordCount;
}

}  // namespace

void ModifyShownEntry(ProgramState& state) {
  state.ModifyMode = true;
  DisplayRecord(state, state.CurrentRecord, true);
  ModifyEntry(state);
  state.ModifyMode = false;
}

EntryActions EntryActionsWithin(char windowKey) {
  const auto within = [windowKey](char key, void (*procedure)(ProgramState&)) {
    return [=](ProgramState& state) { AsStepOfItsOwn(state, windowKey, key, procedure); };
  };
  return {
      .ModifyCurrent = within('M', ModifyShownEntry),
      .ToggleCurrent = within('V', ToggleVerified),
      .DeleteCurrent = within('D', DeleteCurrentRecord),
      .Undo = within('U', UndoCommand),
      // Named as A names each entry it adds: "new entry 12".
      .AddVerifiedEntry =
          [windowKey](ProgramState& state, const std::string& date) {
            AsStepOfItsOwn(state, windowKey, 'A',
                           [&date](ProgramState& s) { AddVerifiedEntry(s, date); });
          },
  };
}

}  // namespace kavel
