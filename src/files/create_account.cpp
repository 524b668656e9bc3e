#include "files/create_account.h"

#include <utility>

#include "core/account_header.h"
#include "core/screen_ops.h"
#include "files/account_name.h"

namespace kavel {

void CreateAccount(ProgramState& state) {
  SavedAccountNames saved(state);
  // The open account is not closed here: it stays open and locked until the new one is.
  AccountFile existing(state.DataFile.Files());
  const std::optional<AccountFound> found =
      AskForAccount(state, "What filename to create -- no extension (CR=ABORT)? ", existing);
  if (!found) return;
  switch (*found) {
    case AccountFound::kMissing: {
      // The previous account is released only once the new one is open.
      AccountFile previous = std::exchange(state.DataFile, AccountFile(state.DataFile.Files()));
      saved.Keep();
      state.StatementBalanceCents.reset();
      state.StatementDate.reset();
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
}

}  // namespace kavel
