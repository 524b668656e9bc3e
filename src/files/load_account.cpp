#include "files/load_account.h"

#include <utility>

#include "core/account_header.h"
#include "core/password_check.h"
#include "core/screen_ops.h"
#include "files/account_name.h"

namespace kavel {

void LoadAccount(ProgramState& state) {
  Console& console = state.console;
  SavedAccountNames saved(state);
  WritePrompt(console, "What filename to load -- no extension (CR=ABORT)? ");
  const std::string typed = console.InputLine(kMaxFileNameLength);
  // The account open before: it stays open and locked until the new one has passed its
  // password, instead of being closed while the user types.
  AccountFile previous;
  if (typed.empty()) {
    saved.Restore();
  } else if (!StaysInCurrentDirectory(typed)) {
    ShowMessageAndWait(state, kInvalidNameMessage);
    saved.Restore();
  } else {
    ApplyNameRule(state, typed);
    AccountFile next(state.DataFile.Files());
    switch (FindAccount(state, next)) {
      case AccountFound::kOpened:
        previous = std::exchange(state.DataFile, std::move(next));
        break;
      case AccountFound::kOpenAccount:
        break;
      case AccountFound::kMissing:
        ShowMessageAndWait(
            state, "No such, " + state.DataFileName + " exists.  Hit [spacebar] to return.");
        saved.Restore();
        break;
      case AccountFound::kInUse:
        ShowMessageAndWait(state, kInUseMessage);
        saved.Restore();
        break;
    }
  }
  ReadHeader(state);
  if (state.IsProtected) {
    console.SetTextColor(color::kLightRed);
    ClearPromptLine(state);
    WritePrompt(console, "'" + state.DataFileName + "' is protected, enter password: ");
    const std::string password = InputMaskedLine(state, kMaxPasswordLength);
    if (!PasswordMatches(password, state.RecordBuffer.Password())) {
      if (previous.IsOpen()) state.DataFile = std::move(previous);
      saved.Restore();
      ShowMessageAndWait(state, "Access denied ... Hit [spacebar] to return.");
    }
    ClearPromptLine(state);
    ReadHeader(state);
  }
  state.CurrentRecord = state.RecordCount;
}

}  // namespace kavel
