/*
 * Turns a typed name into the account file names in the program state and finds out what is stored
 * under them. AskForAccount overwrites both names before FindAccount looks, so its callers
 * construct a SavedAccountNames first, whose destructor puts the old names back unless Keep was
 * called. A file found free stays open in the caller's AccountFile, while state.DataFile itself is
 * left alone.
 */
#include "files/account_name.h"

#include "core/file_names.h"
#include "core/screen_ops.h"

namespace kavel {

void ApplyNameRule(ProgramState& state, std::string_view typed) {
  state.BackupFileName = AccountFileName(typed, ".BKP");
  state.DataFileName = AccountFileName(typed, ".DAT");
}

SavedAccountNames::SavedAccountNames(ProgramState& state)
    : state_(state), backupFileName_(state.BackupFileName) {
  // PreviousFileName is one field shared by nested guards, so an inner guard has to start before
  // the names change; it then stores the same value again.
  state.PreviousFileName = state.DataFileName;
}

SavedAccountNames::~SavedAccountNames() {
  if (kept_) return;
  state_.DataFileName = state_.PreviousFileName;
  state_.BackupFileName = backupFileName_;
}

AccountFound FindAccount(ProgramState& state, AccountFile& opened) {
  const std::string fileName = FileSystemName(state.DataFileName);
  // The open account is held under our own lock, which would make it look in use.
  if (state.DataFile.IsOpen() && state.DataFile.Name() == fileName) {
    state.DataFileExisted = true;
    return AccountFound::kOpenAccount;
  }
  const AccountFile::OpenResult result = opened.TryOpen(fileName);
  state.DataFileExisted = result != AccountFile::OpenResult::kMissing;
  switch (result) {
    case AccountFile::OpenResult::kMissing:
      return AccountFound::kMissing;
    case AccountFile::OpenResult::kInUse:
      return AccountFound::kInUse;
    case AccountFile::OpenResult::kOpened:
      break;
  }
  return AccountFound::kOpened;
}

std::optional<AccountFound> AskForAccount(ProgramState& state, std::string_view prompt,
                                          AccountFile& opened) {
  WritePrompt(state.console, prompt);
  const std::string typed = state.console.InputLine(kMaxFileNameLength);
  if (typed.empty()) return std::nullopt;
  if (!StaysInCurrentDirectory(typed)) {
    ShowMessageAndWait(state, kInvalidNameMessage);
    return std::nullopt;
  }
  ApplyNameRule(state, typed);
  return FindAccount(state, opened);
}

}  // namespace kavel
