#include "files/load_account.h"

#include <utility>

#include "core/account_header.h"
#include "core/file_names.h"
#include "core/password_check.h"
#include "core/screen_ops.h"
#include "files/account_name.h"

namespace kavel {
namespace {

// The account named at the prompt, open under its names; gives the account open before when
// another was opened. When none is taken, the open account keeps its names.
AccountFile TakeNamedAccount(ProgramState& state) {
  SavedAccountNames saved(state);
  AccountFile next(state.DataFile.Files());
  const std::optional<AccountFound> found =
      AskForAccount(state, "What filename to load -- no extension (CR=ABORT)? ", next);
  if (!found) return AccountFile(state.DataFile.Files());
  switch (*found) {
    case AccountFound::kOpened:
      saved.Keep();
      return std::exchange(state.DataFile, std::move(next));
    case AccountFound::kOpenAccount:
      saved.Keep();
      break;
    case AccountFound::kMissing:
      ShowMessageAndWait(state,
                         "No such, " + state.DataFileName + " exists.  Hit [spacebar] to return.");
      break;
    case AccountFound::kInUse:
      ShowMessageAndWait(state, kInUseMessage);
      break;
  }
  return AccountFile(state.DataFile.Files());
}

// The password of the protected account just read, asked on the prompt line.
bool PasswordGiven(ProgramState& state) {
  state.console.SetTextColor(color::kLightRed);
  ClearPromptLine(state);
  WritePrompt(state.console, "'" + state.DataFileName + "' is protected, enter password: ");
  const std::string password = InputMaskedLine(state, kMaxPasswordLength);
  return PasswordMatches(password, state.RecordBuffer.Password());
}

// F7 up to the password: false when a wrong one was given, and the account open before is
// open again under its names. `previous` keeps that account open and locked until the new one
// has passed its password, instead of closing it while the user types.
bool LoadNamedAccount(ProgramState& state, AccountFile& previous) {
  SavedAccountNames saved(state);
  previous = TakeNamedAccount(state);
  ReadHeader(state);
  if (state.IsProtected && !PasswordGiven(state)) {
    if (previous.IsOpen()) state.DataFile = std::move(previous);
    return false;
  }
  saved.Keep();
  // Another account is another bank statement; the same one reloaded keeps its balance.
  if (previous.IsOpen()) {
    state.StatementBalanceCents.reset();
    state.StatementDate.reset();
  }
  return true;
}

}  // namespace

void LoadAccount(ProgramState& state) {
  AccountFile previous(state.DataFile.Files());
  if (!LoadNamedAccount(state, previous)) {
    ShowMessageAndWait(state, "Access denied ... Hit [spacebar] to return.");
  }
  if (state.IsProtected) {
    ClearPromptLine(state);
    ReadHeader(state);
  }
  state.CurrentRecord = state.RecordCount;
}

}  // namespace kavel
