#include "files/create_account.h"

#include <utility>

#include "core/account_header.h"
#include "core/screen_ops.h"
#include "files/account_name.h"

namespace kavel {

void CreateAccount(ProgramState& state) {
  Console& console = state.console;
  console.MoveCursor(kPromptColumn, kPromptRow);
  SavedAccountNames saved(state);
  // The open account is not closed here: it stays open and locked until the new one is.
  WritePrompt(console, "What filename to create -- no extension (CR=ABORT)? ");
  const std::string typed = console.InputLine(kMaxFileNameLength);
  if (typed.empty()) {
    saved.Restore();
    return;
  }
  if (!StaysInCurrentDirectory(typed)) {
    ShowMessageAndWait(state, kInvalidNameMessage);
    saved.Restore();
    return;
  }
  ApplyNameRule(state, typed);
  AccountFile existing(state.DataFile.Files());
  switch (FindAccount(state, existing)) {
    case AccountFound::kMissing: {
      // The previous account is released only once the new one is open.
      AccountFile previous = std::exchange(state.DataFile, AccountFile(state.DataFile.Files()));
      CreateEmptyAccountFile(state);
      ReadHeader(state);
      state.CurrentRecord = state.RecordCount;
      return;
    }
    case AccountFound::kInUse:
      ShowMessageAndWait(state, kInUseMessage);
      break;
    case AccountFound::kOpenAccount:
    case AccountFound::kOpened:
      ShowMessageAndWait(state, "File already exists!  Hit [spacebar] to return.");
      break;
  }
  saved.Restore();
}

}  // namespace kavel
