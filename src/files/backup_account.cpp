#include "files/backup_account.h"

#include <string>

#include "account/file_commit.h"
#include "console/answer_key.h"
#include "core/file_names.h"
#include "core/screen_ops.h"
#include "files/account_name.h"

namespace kavel {

void BackupCommand(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Do you wish to make a backup of your data (Y/N)? ");
  const int key = ReadAnswerKey(console);
  ClearPromptLine(state);
  if (key == 'Y') BackupAccount(state);
}

void BackupAccount(ProgramState& state) {
  Console& console = state.console;
  const std::string backupName = FileSystemName(state.BackupFileName);
  console.SetTextColor(color::kYellow);
  // An account name of 11 or 12 characters leaves no room for an extension, so its backup
  // name is the account's own: writing it would put the copy in the account's place.
  if (backupName == state.DataFile.Name()) {
    ShowMessageAndWait(state,
                       "The backup would replace the account itself.  Hit [spacebar] to return.");
    ClearPromptLine(state);
    return;
  }
  WritePrompt(console, "Making backup - '" + state.BackupFileName + "'");
  console.Flush();
  // The copy is read from the file afresh, so it holds the header as it is on disk.
  state.DataFile.Open(state.DataFile.Name());
  std::string bytes;
  bytes.reserve(static_cast<size_t>(state.RecordCount + 1) * RecordSize);
  for (int i = 0; i <= state.RecordCount; ++i) {
    const AccountRecord& slot = state.DataFile.ReadSlot(i);
    bytes.append(reinterpret_cast<const char*>(slot.bytes().data()), RecordSize);
  }
  ReplaceFileAtomically(state.DataFile.Files(), backupName, bytes);
  ClearPromptLine(state);
}

}  // namespace kavel
