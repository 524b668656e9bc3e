#include "files/clear_account.h"

#include <optional>

#include "console/answer_key.h"
#include "core/account_header.h"
#include "core/screen_ops.h"

namespace kavel {

void ClearAccount(ProgramState& state) {
  Console& console = state.console;
  WritePrompt(console,
              "Are you sure, all data in '" + state.DataFileName + "' will be lost (Y/N)? ");
  if (ReadAnswerKey(console) != 'Y') return;
  CreateEmptyAccountFile(state);
  // The entries the last reconciliation added up are gone with it: the next R starts afresh
  // instead of warning that they changed. U of F8 brings it back with them.
  state.DataFile.SetLastReconciliation(std::nullopt);
  ReadHeader(state);
  state.CurrentRecord = state.RecordCount;
}

}  // namespace kavel
