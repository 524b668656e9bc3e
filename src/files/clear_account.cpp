/*
 * After a Y, makes the open account's file anew, then reads its header back so that RecordCount is
 * fresh before CurrentRecord is taken from it.
 */
#include "files/clear_account.h"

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
  ReadHeader(state);
  state.CurrentRecord = state.RecordCount;
}

}  // namespace kavel
