#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/account_file.h"
#include "core/program_state.h"

namespace kavel {

/// Applies the name rule to the typed name: the new DataFileName and BackupFileName.
void ApplyNameRule(ProgramState& state, std::string_view typed);

/// The names of the open account, saved while F6 or F7 asks for another: DataFileName in
/// PreviousFileName, and the backup name. They are restored when the guard ends, unless the
/// other account was taken and Keep() said so.
class SavedAccountNames {
 public:
  explicit SavedAccountNames(ProgramState& state);
  SavedAccountNames(const SavedAccountNames&) = delete;
  SavedAccountNames& operator=(const SavedAccountNames&) = delete;
  ~SavedAccountNames();

  /// The names now set stay.
  void Keep() { kept_ = true; }

 private:
  ProgramState& state_;
  std::string backupFileName_;
  bool kept_ = false;
};

/// What the existence test found under DataFileName.
enum class AccountFound {
  kOpenAccount,  // the account that is open now
  kMissing,      // no file that opens for reading and writing
  kInUse,        // a file that another program holds
  kOpened,       // a file, now open and locked in the AccountFile given
};

/// The existence test of F6 and F7 on DataFileName; sets DataFileExisted. The open account
/// stays open whatever is found.
AccountFound FindAccount(ProgramState& state, AccountFile& opened);

/// F6 and F7's opening steps: asks for a name with `prompt`; nothing for an empty answer, or for
/// a name that would leave the current directory (said so on the prompt line). Else the name
/// rule is applied and the existence test run on the new DataFileName.
std::optional<AccountFound> AskForAccount(ProgramState& state, std::string_view prompt,
                                          AccountFile& opened);

/// The message for a typed name that would leave the current directory.
inline constexpr std::string_view kInvalidNameMessage = "Invalid name.  Hit [spacebar] to return.";
/// The message for an account that another program has open.
inline constexpr std::string_view kInUseMessage =
    "File in use by another program.  Hit [spacebar] to return.";

}  // namespace kavel
